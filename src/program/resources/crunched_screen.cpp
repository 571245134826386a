/*
 * Decodes a byte stream of colour codes, run codes and literal characters into cells of text
 * screen memory. UncrunchScreen walks the stream with one UncrunchState per call: colour codes
 * change only the attribute, which StoreCells gives to the cells that follow, and NextRow moves
 * the output down a row. Reads stay within the stream's length and stores below the end of the
 * screen.
 */
#include "program/resources/crunched_screen.h"

#include "pc/memory.h"
#include "pc/video_state.h"

namespace {

constexpr uint8_t kLastForegroundCode = 15;
constexpr uint8_t kFirstBackgroundCode = 16;
constexpr uint8_t kLastBackgroundCode = 23;
constexpr uint8_t kNextRowCode = 24;
constexpr uint8_t kSpaceRunCode = 25;
constexpr uint8_t kCharacterRunCode = 26;
constexpr uint8_t kBlinkCode = 27;
constexpr uint8_t kFirstCharacter = 32;
constexpr uint8_t kBlinkBit = 0x80;
constexpr uint32_t kRowBytes = kTextColumns * 2;

struct UncrunchState {
  FarPointer Destination;
  uint8_t Attribute = 0;
  uint32_t RowStartBytes = 0;  // from the destination
  uint32_t OutputBytes = 0;
};

// Cells that would land past the 80x25 screen of the destination's segment
// are dropped; the position stops counting there so it cannot wrap back.
void StoreCells(UncrunchState& state, uint8_t character, uint32_t cells) {
  const uint32_t screenEnd = kTextBytes;
  for (uint32_t k = 0; k < cells; ++k) {
    const uint32_t offset = state.Destination.offset + state.OutputBytes;
    if (offset + 2 > screenEnd) return;
    PokeByte(state.Destination.segment, static_cast<uint16_t>(offset), character);
    PokeByte(state.Destination.segment, static_cast<uint16_t>(offset + 1), state.Attribute);
    state.OutputBytes += 2;
  }
}

void NextRow(UncrunchState& state) {
  // The row start stops growing past the screen's end, so a long series of row codes cannot
  // overflow it.
  if (state.Destination.offset + state.RowStartBytes < static_cast<uint32_t>(kTextBytes)) {
    state.RowStartBytes += kRowBytes;
  }
  // Counted from the start of the row, not from the last cell, so the cells after a short row keep
  // what was on the screen.
  state.OutputBytes = state.RowStartBytes;
}

}  // namespace

void UncrunchScreen(const uint8_t* source, FarPointer destination, uint16_t length) {
  UncrunchState state;
  state.Destination = destination;
  uint32_t counted = 0;
  while (counted < length) {
    const uint8_t code = source[counted++];
    if (code <= kLastForegroundCode) {
      state.Attribute = static_cast<uint8_t>((state.Attribute & 0xF0) | code);
    } else if (code <= kLastBackgroundCode) {
      // The mask keeps blink and foreground: code 17 turns attribute 0x0F into 0x1F.
      state.Attribute = static_cast<uint8_t>((state.Attribute & 0x8F) |
                                             ((code - kFirstBackgroundCode) << 4));
    } else if (code == kNextRowCode) {
      NextRow(state);
    } else if (code == kSpaceRunCode) {
      // A stream cut inside a run's operands ends there: nothing past the
      // length is read.
      if (length - counted < 1) return;
      // The operand is one less than the run: 0 gives one cell, 255 gives 256.
      const uint32_t cells = source[counted++] + 1u;
      StoreCells(state, ' ', cells);
    } else if (code == kCharacterRunCode) {
      if (length - counted < 2) return;
      const uint32_t cells = source[counted++] + 1u;
      const uint8_t character = source[counted++];
      StoreCells(state, character, cells);
    } else if (code == kBlinkCode) {
      state.Attribute ^= kBlinkBit;
    } else if (code >= kFirstCharacter) {
      // Codes 28 to 31 match no branch and are passed over.
      StoreCells(state, code, 1);
    }
  }
}
