/*
 * Shows a 256-colour picture and fades the palette through the DAC ports. ShowPicture copies the
 * pixels under an all-black palette, so the picture appears at once when its own colours are
 * loaded.
 */
#include "program/resources/picture.h"

#include <span>

#include "pc/console.h"
#include "pc/dos_calls.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/memory_map.h"
#include "pc/pc_facts.h"
#include "pc/ports.h"
#include "pc/video_calls.h"
#include "program/resources/text_font_install.h"

namespace {
constexpr int kFadeSteps = 64;
static_assert(kPaletteTable.bytes == kPaletteBytes);

std::array<uint8_t, kPaletteBytes> FadeBuffer;

// Called in the middle of a retrace, it returns at the end of that same one, since the first loop
// falls through.
void WaitForRetraceEnd() {
  while ((PortIn(kInputStatusPort) & kStatusVerticalRetrace) == 0) {
  }
  while ((PortIn(kInputStatusPort) & kStatusVerticalRetrace) != 0) {
  }
}

// Video BIOS function 1012h over all 256 registers.
void SetAllDacRegisters(std::span<const uint8_t> table) {
  // The BIOS reads the table through ES:DX, so it must lie in the PC's memory first.
  CopyToMemory({kPaletteTable.segment, kPaletteTable.offset}, table);
  InterruptRegisters regs;
  regs.AX = 0x1012;
  regs.BX = 0;
  regs.CX = 256;
  regs.ES = kPaletteTable.segment;
  regs.DX = kPaletteTable.offset;
  CallInterrupt(0x10, regs);
}
}  // namespace

void FadePaletteOut() {
  // A 6-bit value is at most 63, so 64 steps bring every entry to 0.
  for (int step = 0; step < kFadeSteps; ++step) {
    WaitForRetraceEnd();
    PortOut(kDacReadIndexPort, 0);
    for (uint8_t& value : FadeBuffer) value = PortIn(kDacDataPort);
    for (uint8_t& value : FadeBuffer) {
      if (value != 0) --value;
    }
    WaitForRetraceEnd();
    PortOut(kDacWriteIndexPort, 0);
    for (uint8_t value : FadeBuffer) PortOut(kDacDataPort, value);
  }
}

void ShowPicture(const PictureBlock& block) {
  static constexpr std::array<uint8_t, kPaletteBytes> kBlackPalette{};
  SetVideoMode(kGraphicsMode);
  SetAllDacRegisters(kBlackPalette);
  CopyToMemory({kGraphicsSegment, 0}, std::span(block).subspan(kPaletteBytes));
  SetAllDacRegisters(std::span(block).first(kPaletteBytes));
  WaitForKey();
  SetVideoMode(kTextMode);
  // Setting the mode loads the BIOS font again, so this comes after it.
  InstallTextFont();
}

void WaitForKey() {
  if (ConsoleReadKey() == 0) ConsoleReadKey();
  FlushKeyboard();
}
