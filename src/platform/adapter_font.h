#pragma once
#include <array>
#include <cstdint>

// The adapter's built-in 8x16 font, and the Unicode shape of each glyph.
extern const std::array<uint8_t, 4096> kAdapterFont;
extern const std::array<char32_t, 256> kAdapterFontUnicode;
