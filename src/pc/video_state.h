#pragma once
#include <array>
#include <cstdint>

#include "pc/pc_facts.h"

// What the emulated VGA holds besides video memory: enough to draw a frame.
struct VideoState {
  uint8_t mode = kTextMode;                   // one of the modes of pc_facts.h
  std::array<uint8_t, 768> dac{};             // 256 x (red, green, blue), 6-bit each
  std::array<uint8_t, 16> attribute_palette{};  // text colour 0-15 -> DAC register
  std::array<uint8_t, 4096> font{};           // 256 glyphs x 16 rows, bit 7 leftmost
  uint8_t cursor_col = 0;                     // 0-based
  uint8_t cursor_row = 0;
  uint8_t cursor_start = 13;                  // first scan line; start > end hides it
  uint8_t cursor_end = 14;
};

// Whether the adapter draws its text cursor at all: in a text mode, with its
// first scan line inside the cell and not below its last, on the screen.
constexpr bool CursorShown(const VideoState& video) {
  return video.mode != kGraphicsMode && video.cursor_start <= video.cursor_end && video.cursor_start < 16 &&
         video.cursor_col < kTextColumns && video.cursor_row < kTextRows;
}
