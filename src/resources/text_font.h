#pragma once
#include <array>
#include <cstdint>

// The program's own 8x16 font, and the Unicode shape of each glyph.
extern const std::array<uint8_t, 4096> TextFont;
extern const std::array<char32_t, 256> TextFontUnicode;
