#include "platform/hosts/cp437.h"
#include "resources/text_font.h"

// Stand-in until the fonts are built from their sources.
const std::array<uint8_t, 4096> TextFont = [] {
  std::array<uint8_t, 4096> font{};
  font[0] = 0xFF;  // tells it from the adapter's blank stand-in
  return font;
}();
const std::array<char32_t, 256> TextFontUnicode = kCp437Unicode;
