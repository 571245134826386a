#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "formats/picture_block.h"

namespace formats {

// Reads an indexed PNG of 320x200; the palette may have fewer than 256
// entries (the rest are black) but no pixel may point past it. Throws
// FormatError for anything else, saying what the image is instead.
PictureBlock PictureFromPng(std::span<const uint8_t> png);

// An 8-bit indexed PNG with all 256 palette entries. Palette bytes are DAC
// values; only their low six bits count.
std::vector<uint8_t> PngFromPicture(const PictureBlock& block);

}  // namespace formats
