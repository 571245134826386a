#pragma once
#include <array>
#include <cstdint>

// One 8x16 glyph: a byte per pixel row, top row first, bit 7 the leftmost
// column. The same layout the adapter's font memory uses.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kGlyphCount = 256;
using Glyph = std::array<uint8_t, kGlyphHeight>;
using GlyphSet = std::array<Glyph, kGlyphCount>;
using UnicodeMap = std::array<char32_t, kGlyphCount>;

inline void SetPixel(Glyph& glyph, int column, int row) {
  glyph[row] = static_cast<uint8_t>(glyph[row] | (0x80 >> column));
}

// Sets the pixels of the rectangle of columns first_column..last_column and
// rows first_row..last_row, both ends included.
inline void FillRect(Glyph& glyph, int first_column, int last_column, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = first_column; column <= last_column; ++column) SetPixel(glyph, column, row);
  }
}
