#pragma once
#include <array>
#include <cstdint>

// What the emulated VGA holds besides video memory: enough to draw a frame.
struct VideoState {
  uint8_t mode = 0x03;                        // 03h text, 07h mono text, 13h graphics
  std::array<uint8_t, 768> dac{};             // 256 x (red, green, blue), 6-bit each
  std::array<uint8_t, 16> attribute_palette{};  // text colour 0-15 -> DAC register
  std::array<uint8_t, 4096> font{};           // 256 glyphs x 16 rows, bit 7 leftmost
  uint8_t cursor_col = 0;                     // 0-based
  uint8_t cursor_row = 0;
  uint8_t cursor_start = 13;                  // first scan line; start > end hides it
  uint8_t cursor_end = 14;
};

constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextBytes = kTextColumns * kTextRows * 2;
// Where the cell at a 0-based column and row begins in text screen memory.
constexpr uint16_t TextCellOffset(int column, int row) {
  return static_cast<uint16_t>((row * kTextColumns + column) * 2);
}
constexpr int kGraphicsWidth = 320;
constexpr int kGraphicsHeight = 200;
constexpr int kGraphicsBytes = kGraphicsWidth * kGraphicsHeight;

// Whether the adapter draws its text cursor at all: in a text mode, with its
// first scan line inside the cell and not below its last, on the screen.
constexpr bool CursorShown(const VideoState& video) {
  return video.mode != 0x13 && video.cursor_start <= video.cursor_end && video.cursor_start < 16 &&
         video.cursor_col < kTextColumns && video.cursor_row < kTextRows;
}
