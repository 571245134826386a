#pragma once
#include <string>

#include "font_builder.h"

// What the generated C++ file declares and where the font came from.
struct SourceNames {
  std::string header;        // included first, declares the two arrays
  std::string glyphs_name;   // std::array<uint8_t, 4096>
  std::string unicode_name;  // std::array<char32_t, 256>
  std::string origin;        // a line for the file's opening comment
};

std::string FontSource(const Font& font, const SourceNames& names);
