#pragma once
#include <array>
#include <cstdint>

// The program's own 8x16 font, a FontBlock: 16 rows a glyph, bit 7 leftmost.
// Its double box-drawing lines are single thick lines and codes 150-163 are
// the menu's spinner. TextFontUnicode names the shape of each glyph, so a
// terminal shows the thick frames and the spinner too. Generated at build time.
extern const std::array<uint8_t, 4096> TextFont;
extern const std::array<char32_t, 256> TextFontUnicode;
