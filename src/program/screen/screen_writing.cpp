// Text straight into the text screen memory: runs of cells, blank
// rectangles and frames. Neither the cursor nor the console window is touched.
#include "program/screen/screen_writing.h"

#include <algorithm>
#include <array>

#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_state.h"
#include "program/screen/retrace_wait.h"

// Both keep the colour adapter's values until InitScreenWriting has asked for the video mode.
uint16_t ScreenSegment = kColourTextSegment;
bool RetraceSync = false;

namespace {
constexpr uint8_t kMaxTextLength = kTextColumns;

struct FrameChars {
  char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr char C(unsigned code) { return static_cast<char>(code); }

// Styles 0-4; any other style is its low byte all round.
constexpr auto kFrameStyles = std::to_array<FrameChars>({
    {C(32), C(32), C(32), C(32), C(32), C(32)},
    {C(218), C(191), C(192), C(217), C(196), C(179)},
    {C(201), C(187), C(200), C(188), C(205), C(186)},
    {C(214), C(183), C(211), C(189), C(196), C(186)},
    {C(213), C(184), C(212), C(190), C(205), C(179)},
});
static_assert(kFrameStyles.size() == 5);

// Style 42 draws the whole frame in asterisks, and so does 298, whose low byte is 42 too.
FrameChars FrameCharsOf(uint16_t style) {
  if (style < kFrameStyles.size()) return kFrameStyles[style];
  const char c = C(style & 0xFF);
  return {c, c, c, c, c, c};
}

// Each probe answers by changing a register it was handed.
bool IsEgaOrVga() {
  // Asks for the size of the save-state buffer, which saves nothing; a VGA BIOS answers with 1Ch
  // in AL.
  InterruptRegisters save_state;
  save_state.AX = 0x1C00;
  save_state.CX = 0x0007;
  CallInterrupt(0x10, save_state);
  if (Low(save_state.AX) == 0x1C) return true;

  // Asks for processor access to video memory to be on; a BIOS that knows the call answers with
  // 12h in AL.
  InterruptRegisters enable_addressing;
  enable_addressing.AX = 0x1200;
  enable_addressing.BX = 0x0032;
  CallInterrupt(0x10, enable_addressing);
  if (Low(enable_addressing.AX) == 0x12) return true;

  // An EGA BIOS returns its feature bits and switch settings in CX, so FFFFh is left standing only
  // where none answers.
  InterruptRegisters ega_information;
  ega_information.AX = 0x1200;
  ega_information.BX = 0x0010;
  ega_information.CX = 0xFFFF;
  CallInterrupt(0x10, ega_information);
  return ega_information.CX != 0xFFFF;
}
}  // namespace

void InitScreenWriting() {
  InterruptRegisters mode;
  mode.AX = 0x0F00;
  CallInterrupt(0x10, mode);
  // The monochrome screen has its own segment and is written without waits, so the adapter probes
  // are skipped.
  if (Low(mode.AX) == kMonoTextMode) {
    ScreenSegment = kMonoTextSegment;
    RetraceSync = false;
    return;
  }
  ScreenSegment = kColourTextSegment;
  RetraceSync = !IsEgaOrVga();
}

// Foreground 15 on background 1 gives 0x1F. A background of 8 or more sets bit 7, the blink bit,
// and a foreground above 15 would spill into the background.
uint8_t MakeAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((bg << 4) | fg); }

BoundedString<80> RepeatChar(uint8_t count, char ch) {
  BoundedString<80> result;
  // A count above 80 gives one character, not a line cut at 80: 81 gives length 1, and so does a
  // width of -1 that arrives here as 255.
  if (count > kMaxTextLength) count = 1;
  result.Length = count;
  std::fill_n(result.Chars.begin(), count, ch);
  return result;
}

void PutCells(uint8_t x, uint8_t y, uint8_t attr, std::string_view s) {
  // The screen is one linear block: a run past column 80 goes on in the next row.
  auto offset = TextCellOffset(x - 1, y - 1);
  for (const char ch : s) {
    // The attribute is the high byte, so the character lands at the lower address, as the adapter
    // expects.
    const uint16_t cell = Word(attr, static_cast<uint8_t>(ch));
    // The wait is repeated for each cell, as a horizontal gap is over before a whole run could be
    // stored.
    if (RetraceSync) WaitForRetraceGap();
    PokeWord(ScreenSegment, offset, cell);
    offset = static_cast<uint16_t>(offset + 2);
  }
}

// Goes through PutCells so that a single cell gets the same retrace wait as a run.
void PutChar(int16_t x, int16_t y, uint8_t attr, char ch) {
  PutCells(static_cast<uint8_t>(x), static_cast<uint8_t>(y), attr, std::string_view(&ch, 1));
}

void PutText(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, std::string_view s) {
  // The copy holds at most 80 characters, which bounds the cells one call can write.
  const BoundedString<kMaxTextLength> copy(s);
  PutCells(x, y, MakeAttr(fg, bg), copy.View());
}

void BlankRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg) {
  // Without this, columns 1 to 100 would ask RepeatChar for 100 spaces and get one; cut to 80, the
  // whole row is blanked.
  if (x2 > kTextColumns) x2 = kTextColumns;
  const uint8_t attr = MakeAttr(fg, bg);
  for (int16_t y = y1; y <= y2; ++y) {
    const BoundedString<80> spaces = RepeatChar(static_cast<uint8_t>(x2 - x1 + 1), ' ');
    PutCells(static_cast<uint8_t>(x1), static_cast<uint8_t>(y), attr, spaces.View());
  }
}

void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg,
               uint16_t style) {
  const FrameChars frame = FrameCharsOf(style);
  const uint8_t attr = MakeAttr(fg, bg);
  // The corners are drawn separately, so the line is two cells shorter than the frame: columns 1
  // to 80 give 78.
  const BoundedString<80> horizontal =
      RepeatChar(static_cast<uint8_t>(x2 - x1 - 1), frame.horizontal);
  PutChar(x1, y1, attr, frame.top_left);
  PutCells(static_cast<uint8_t>(x1 + 1), static_cast<uint8_t>(y1), attr, horizontal.View());
  PutChar(x2, y1, attr, frame.top_right);
  // The corner rows are left out, so a frame two rows high gets no sides.
  for (int16_t y = static_cast<int16_t>(y1 + 1); y <= y2 - 1; ++y) {
    PutChar(x1, y, attr, frame.vertical);
    PutChar(x2, y, attr, frame.vertical);
  }
  PutChar(x1, y2, attr, frame.bottom_left);
  PutCells(static_cast<uint8_t>(x1 + 1), static_cast<uint8_t>(y2), attr, horizontal.View());
  PutChar(x2, y2, attr, frame.bottom_right);
}

void DrawFilledFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t fg, uint8_t bg,
                     uint16_t style) {
  DrawFrame(x1, y1, x2, y2, fg, bg, style);
  // One cell in from each edge: a frame from 10,5 to 20,8 is blanked from 11,6 to 19,7.
  BlankRect(static_cast<int16_t>(x1 + 1), static_cast<int16_t>(y1 + 1),
            static_cast<int16_t>(x2 - 1), static_cast<int16_t>(y2 - 1), fg, bg);
}
