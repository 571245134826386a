#pragma once
#include <array>
#include <cstdint>

// The adapter's built-in 8x16 font, which every mode set loads into font
// memory, and the Unicode character each of its glyphs shows (code page 437).
// Both are generated at build time from a bitmap face.
extern const std::array<uint8_t, 4096> kAdapterFont;
extern const std::array<char32_t, 256> kAdapterFontUnicode;
