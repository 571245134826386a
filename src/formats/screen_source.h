#pragma once
#include <string>
#include <string_view>

#include "formats/screen_image.h"

// The text source form of a screen, made to be read and diffed:
//
//   ormscreen 1
//   chars
//   25 lines: 80 cell shapes, then '|'
//   fg
//   25 lines: 80 foreground digits 0-9A-F
//   bg
//   25 lines: 80 background digits 0-7
//   blink          (only when some cell blinks)
//   25 lines: 80 digits 0-1
//
// A cell shows as the Unicode shape of its code page 437 character, in UTF-8;
// character 0 shows as U+2400 and character 255 as U+2423, so that neither
// looks like the space. An unwritten cell is U+00A4 in chars and '.' in every
// other grid. The '|' after each chars line keeps editors from eating the
// trailing spaces of a row.
namespace formats {

constexpr char32_t kUnwrittenShape = U'\u00A4';

// Throws FormatError naming the line and column of the first fault.
ScreenImage ParseScreenSource(std::string_view text);
std::string FormatScreenSource(const ScreenImage& image);

// The shape a character byte shows as in the chars grid.
char32_t SourceShape(uint8_t character);

}  // namespace formats
