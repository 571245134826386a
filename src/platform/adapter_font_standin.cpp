#include "platform/adapter_font.h"
#include "platform/hosts/cp437.h"

// Stand-in until the fonts are built from their sources: blank glyphs.
const std::array<uint8_t, 4096> kAdapterFont{};
const std::array<char32_t, 256> kAdapterFontUnicode = kCp437Unicode;
