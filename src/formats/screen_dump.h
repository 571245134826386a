#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "formats/screen_image.h"

// Raw screen dumps as text-mode art editors save them: 4000 bytes, character
// then attribute for each cell, row by row.
namespace formats {

using ScreenDump = std::array<uint8_t, kTextBytes>;

struct DumpReading {
  // Editors have no unwritten cells; with this, cells of character 0 in
  // attribute 0 at the end of a row read as unwritten, which is how
  // DumpFromScreen writes them.
  bool TrailingNulsUnwritten = false;
};

// Throws FormatError unless the dump is exactly 4000 bytes.
ScreenImage ScreenFromDump(std::span<const uint8_t> dump, const DumpReading& reading = {});
// Unwritten cells become character 0 in attribute 0.
ScreenDump DumpFromScreen(const ScreenImage& image);

}  // namespace formats
