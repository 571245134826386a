// Rectangles of the text screen copied to and from a caller's buffer, and
// the cursor.
#include "program/screen/screen_save.h"

#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "program/screen/retrace_wait.h"
#include "program/screen/screen_writing.h"

uint8_t ScreenRows = 25;

namespace {
constexpr uint8_t kHiddenTop = 14, kHiddenBottom = 0;

// Columns and rows count from 1 here, while TextCellOffset counts from 0.
FarPointer ScreenCellAddress(uint8_t x, uint8_t y) {
  return {ScreenSegment, TextCellOffset(x - 1, y - 1)};
}

// The segment stays the same and the offset wraps at 64K, so a buffer has to fit between its
// offset and the end of its segment.
FarPointer Advance(FarPointer pointer, uint32_t bytes) {
  return {pointer.segment, static_cast<uint16_t>(pointer.offset + bytes)};
}

// Both edges belong to the region: columns 1 to 80 give 80. x2 must not lie left of x1.
uint8_t RegionWidth(uint8_t x1, uint8_t x2) { return static_cast<uint8_t>(x2 - x1 + 1); }
}  // namespace

// Takes the row count from the console window, so it has to run while that window still covers the
// whole screen.
void InitScreenSave() { ScreenRows = static_cast<uint8_t>(ConsoleWindowBottom() + 1); }

void SaveRegion(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, FarPointer buffer) {
  const uint8_t width = RegionWidth(x1, x2);
  // The counter is wider than the bounds, so the loop ends even for y2 = 255.
  for (unsigned y = y1; y <= y2; ++y) {
    // Rows follow each other without gaps: at width 10 the third row starts at byte 40 of the
    // buffer.
    CopyFromScreen(ScreenCellAddress(x1, static_cast<uint8_t>(y)),
                   Advance(buffer, (y - y1) * width * 2u), width);
  }
}

void RestoreRegion(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, FarPointer buffer) {
  const uint8_t width = RegionWidth(x1, x2);
  for (unsigned y = y1; y <= y2; ++y) {
    CopyToScreen(Advance(buffer, (y - y1) * width * 2u),
                 ScreenCellAddress(x1, static_cast<uint8_t>(y)), width);
  }
}

void CopyFromScreen(FarPointer source, FarPointer destination, uint16_t count) {
  if (!RetraceSync) {
    MoveMemory(source, destination, count * 2u);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const FarPointer from = Advance(source, i * 2);
    WaitForRetraceGap();
    const uint16_t cell = PeekWord(from.segment, from.offset);
    const FarPointer to = Advance(destination, i * 2);
    PokeWord(to.segment, to.offset, cell);
  }
}

void CopyToScreen(FarPointer source, FarPointer destination, uint16_t count) {
  if (!RetraceSync) {
    MoveMemory(source, destination, count * 2u);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const FarPointer from = Advance(source, i * 2);
    // Fetched before the wait, so that only the store has to fit into the gap.
    const uint16_t cell = PeekWord(from.segment, from.offset);
    const FarPointer to = Advance(destination, i * 2);
    WaitForRetraceGap();
    PokeWord(to.segment, to.offset, cell);
  }
}

void PlaceCursor(uint8_t x, uint8_t y) { ConsoleGoto(x, y); }

void SetCursorLines(uint8_t top, uint8_t bottom) {
  InterruptRegisters regs;
  regs.AX = 0x0100;
  // The BIOS takes the first scan line in CH and the last in CL.
  regs.CX = Word(top, bottom);
  CallInterrupt(0x10, regs);
}

// The first line lies past the last, so the range holds no scan line to light.
void HideCursor() { SetCursorLines(kHiddenTop, kHiddenBottom); }
