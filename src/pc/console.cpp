/*
 * Writes text into a window of the 80x25 screen by storing character and attribute bytes in the
 * text segment, and moves the cursor through int 10h. Text passes from ConsoleWrite through
 * WriteUnchecked to PutCharacter, which takes the cursor from the video state, stores the cell,
 * wraps, scrolls and sets the cursor again. Window edges (0-based), attribute, pending break and
 * the held half of an extended key are shared in the machine's ConsoleState. StartConsole resets
 * that state, so it comes before any window or colour setting.
 */
#include "pc/console.h"

#include <string>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/program_exit.h"
#include "pc/runtime_vectors.h"
#include "pc/video_calls.h"
#include "pc/video_mode.h"

namespace {
constexpr uint8_t kBreakExitCode = 255;

ConsoleState& State() { return TheMachine().console; }

// Function 02h takes the row in DH and the column in DL: row 4, column 9 gives DX = 0409h.
void SetCursor(int column0, int row0) {
  InterruptRegisters regs;
  regs.AX = 0x0200;
  regs.DX = Word(static_cast<uint8_t>(row0), static_cast<uint8_t>(column0));
  CallInterrupt(0x10, regs);
}

void StoreCell(int column0, int row0, uint8_t ch, uint8_t attr) {
  const uint16_t segment = TextSegmentOf(TheMachine());
  const uint16_t offset = TextCellOffset(column0, row0);
  PokeByte(segment, offset, ch);
  PokeByte(segment, static_cast<uint16_t>(offset + 1), attr);
}

void BlankRow(int row0) {
  const ConsoleState& console = State();
  for (int column = console.window_left; column <= console.window_right; ++column) {
    StoreCell(column, row0, ' ', console.attr);
  }
}

// Moves rows `from` to `to` (inclusive, 0-based) of the window one row in
// the direction given, inside the window's columns.
void ShiftRows(int first, int last, int direction) {
  const ConsoleState& console = State();
  const uint16_t segment = TextSegmentOf(TheMachine());
  const int width = console.window_right - console.window_left + 1;
  auto move_row = [&](int row) {
    const FarPointer source{segment, TextCellOffset(console.window_left, row)};
    const FarPointer target{segment, TextCellOffset(console.window_left, row + direction)};
    MoveMemory(source, target, static_cast<uint32_t>(width * 2));
  };
  // Copying starts at the end the rows move toward, so no row is overwritten before it has been
  // copied: rows 3 to 5 going down are copied 5 to 6, 4 to 5, 3 to 4.
  if (direction > 0) {
    for (int row = last; row >= first; --row) move_row(row);
  } else {
    for (int row = first; row <= last; ++row) move_row(row);
  }
}

void ScrollWindowUp() {
  const ConsoleState& console = State();
  // In a window one row high the first row lies past the last, so nothing moves and the row is
  // only blanked.
  ShiftRows(console.window_top + 1, console.window_bottom, -1);
  BlankRow(console.window_bottom);
}

[[noreturn]] void BreakExit();

void CheckBreak() {
  if (State().break_pending) BreakExit();
}

void PutCharacter(uint8_t ch) {
  ConsoleState& console = State();
  VideoState& video = TheMachine().video;
  int column = video.cursor_col, row = video.cursor_row;
  switch (ch) {
    case 7:
      // The bell character makes no sound here and leaves the cursor alone.
      return;
    case 8:
      // Backspace only moves the cursor; it erases nothing and stops at the window's left edge.
      if (column > console.window_left) --column;
      break;
    case 10:
      ++row;
      break;
    case 13:
      column = console.window_left;
      break;
    default:
      StoreCell(column, row, ch, console.attr);
      // The wrap happens right after the last column is filled, so a character in the bottom right
      // cell scrolls the window at once.
      if (++column > console.window_right) {
        column = console.window_left;
        ++row;
      }
      break;
  }
  if (row > console.window_bottom) {
    ScrollWindowUp();
    row = console.window_bottom;
  }
  SetCursor(column, row);
}

void WriteUnchecked(std::string_view text) {
  for (char c : text) PutCharacter(static_cast<uint8_t>(c));
}

void BreakExit() {
  // Cleared before the program halts, so the break is taken once.
  State().break_pending = false;
  WriteUnchecked("^C\r\n");
  HaltProgram(kBreakExitCode);
}
}  // namespace

void StartConsole() {
  Machine& machine = TheMachine();
  const uint8_t mode = machine.video.mode;
  if (!(mode <= 3 || mode == kMonoTextMode)) SetVideoMode(kTextMode);
  ConsoleState& console = machine.console;
  console = ConsoleState{};
  const uint16_t offset = TextCellOffset(machine.video.cursor_col, machine.video.cursor_row);
  // Must follow the reset above, which would overwrite it. The colours come from the cell under
  // the cursor without the blink bit: 87h becomes 07h.
  console.attr = PeekByte(TextSegmentOf(machine), static_cast<uint16_t>(offset + 1)) & 0x7F;
  TakeRuntimeVectors(machine);
}

uint8_t& ConsoleAttr() { return State().attr; }
bool& ConsoleBreakCheck() { return State().break_check; }
uint8_t ConsoleWindowBottom() { return State().window_bottom; }

void ConsoleWindow(int left, int top, int right, int bottom) {
  // A window that is off the screen or inside out is ignored, and the old one stays.
  if (left < 1 || top < 1 || right > kTextColumns || bottom > kTextRows || left > right || top > bottom) return;
  ConsoleState& console = State();
  console.window_left = static_cast<uint8_t>(left - 1);
  console.window_top = static_cast<uint8_t>(top - 1);
  console.window_right = static_cast<uint8_t>(right - 1);
  console.window_bottom = static_cast<uint8_t>(bottom - 1);
  SetCursor(console.window_left, console.window_top);
}

void ConsoleClear() {
  const ConsoleState& console = State();
  for (int row = console.window_top; row <= console.window_bottom; ++row) BlankRow(row);
  SetCursor(console.window_left, console.window_top);
}

void ConsoleInsertLine() {
  const ConsoleState& console = State();
  const int row = TheMachine().video.cursor_row;
  // The window's bottom row is overwritten and lost. With the cursor on that row nothing moves,
  // and it is only blanked.
  ShiftRows(row, console.window_bottom - 1, +1);
  BlankRow(row);
}

void ConsoleDeleteLine() {
  const ConsoleState& console = State();
  const int row = TheMachine().video.cursor_row;
  ShiftRows(row + 1, console.window_bottom, -1);
  BlankRow(console.window_bottom);
}

void ConsoleGoto(int column, int row) {
  const ConsoleState& console = State();
  // With window_left at 10, column 1 gives x = 10, the window's own first column.
  const int x = console.window_left + column - 1;
  const int y = console.window_top + row - 1;
  if (column < 1 || row < 1 || x > console.window_right || y > console.window_bottom) return;
  SetCursor(x, y);
}

void ConsoleBackground(uint8_t colour) {
  ConsoleState& console = State();
  // Keeps the foreground and the blink bit: attribute 07h with colour 1 becomes 17h.
  console.attr = static_cast<uint8_t>((console.attr & 0x8F) | ((colour & 7) << 4));
}

void ConsoleWrite(std::string_view text) {
  CheckBreak();
  WriteUnchecked(text);
}

void ConsoleWrite(long number) { ConsoleWrite(std::to_string(number)); }

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  WriteUnchecked("\r\n");
}

void ConsoleDelay(uint32_t delay_ms) { TheMachine().Delay(delay_ms); }

bool ConsoleKeyPressed() {
  if (State().pending_scan) return true;
  InterruptRegisters regs;
  regs.AX = 0x0100;
  CallInterrupt(0x16, regs);
  // Function 01h sets the zero flag when no key is waiting, and leaves a waiting key in the
  // buffer.
  return (regs.Flags & kZeroFlag) == 0;
}

uint8_t ConsoleReadKey() {
  ConsoleState& console = State();
  if (console.pending_scan) {
    const uint8_t scan = *console.pending_scan;
    console.pending_scan.reset();
    return scan;
  }
  CheckBreak();
  InterruptRegisters regs;
  regs.AX = 0x0000;
  CallInterrupt(0x16, regs);
  const KeyPair key{High(regs.AX), Low(regs.AX)};
  // A break that arrived during the wait ends the program here; with none pending the key reads as
  // Ctrl-C, character 3.
  if (key == kCtrlBreakPair) {
    CheckBreak();
    return 3;
  }
  // An extended key takes two calls: Up (AX = 4800h) gives 0 now and 48h on the next call.
  if (key.ch == 0) console.pending_scan = key.scan;
  return key.ch;
}
