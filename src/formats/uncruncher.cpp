/*
 * Decodes a crunched stream into screen cells. UncrunchInto reads a code at a time; colour codes
 * change the current attribute, and the character codes paint with it through StoreCells.
 * Positions are cell numbers from 0 that stop at the screen's end.
 */
#include "formats/uncruncher.h"

#include "formats/crunched_codes.h"

namespace formats {
namespace {

struct DecodeState {
  uint8_t Attribute = 0;
  uint32_t RowStartCell = 0;
  uint32_t OutputCell = 0;
};

constexpr uint32_t kPastScreen = kTextCells;

// Positions stop counting once past the screen: nothing is written there and
// a long stream cannot wrap them back onto it.
uint32_t Advance(uint32_t cell, uint32_t cells) {
  return cell + cells < kPastScreen ? cell + cells : kPastScreen;
}

void StoreCells(uint8_t character, uint32_t cells, DecodeState& state, ScreenImage& screen) {
  // A run that passes column 80 flows into the next row, but RowStartCell stays where it was.
  const uint32_t end = Advance(state.OutputCell, cells);
  for (uint32_t cell = state.OutputCell; cell < end; ++cell) {
    screen.Cells[cell] = ImageCell{character, state.Attribute, true};
  }
  state.OutputCell = end;
}

}  // namespace

void UncrunchInto(std::span<const uint8_t> stream, ScreenImage& screen) {
  DecodeState state;
  std::size_t next = 0;
  while (next < stream.size()) {
    const uint8_t code = stream[next++];
    if (code <= kCodeLastForeground) {
      state.Attribute = static_cast<uint8_t>((state.Attribute & 0xF0) | code);
    } else if (code <= kCodeLastBackground) {
      state.Attribute =
          static_cast<uint8_t>((state.Attribute & 0x8F) | ((code - kCodeFirstBackground) << 4));
    } else if (code == kCodeNextRow) {
      // Counts from the row's start, not from the output cell: after 100 cells painted from cell
      // 0, the next row still begins at 80.
      state.RowStartCell = Advance(state.RowStartCell, kTextColumns);
      state.OutputCell = state.RowStartCell;
    } else if (code == kCodeSpaceRun) {
      if (stream.size() - next < 1) return;
      // The count byte holds one less than the run, so 0 paints 1 cell and 255 paints 256.
      const uint32_t cells = stream[next++] + 1u;
      StoreCells(' ', cells, state, screen);
    } else if (code == kCodeCharacterRun) {
      if (stream.size() - next < 2) return;
      const uint32_t cells = stream[next++] + 1u;
      const uint8_t character = stream[next++];
      StoreCells(character, cells, state, screen);
    } else if (code == kCodeBlink) {
      // Toggles blink, which the colour codes above leave alone, so it holds until the next such
      // code.
      state.Attribute ^= 0x80;
    } else if (code >= kFirstCharacterByte) {
      StoreCells(code, 1, state, screen);
    }
  }
}

ScreenImage UncrunchScreenImage(std::span<const uint8_t> stream) {
  ScreenImage screen;
  UncrunchInto(stream, screen);
  return screen;
}

}  // namespace formats
