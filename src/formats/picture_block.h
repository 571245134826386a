#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// A full-screen picture as the reader carries it: 256 palette entries of
// 6-bit red, green and blue, then 320x200 pixel bytes, top row first.
namespace formats {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
constexpr int kPaletteEntries = 256;
constexpr std::size_t kPaletteBytes = kPaletteEntries * 3;
constexpr std::size_t kPixelBytes = kPictureWidth * kPictureHeight;
constexpr std::size_t kPictureBlockBytes = kPaletteBytes + kPixelBytes;
static_assert(kPictureBlockBytes == 64768);

using PictureBlock = std::array<uint8_t, kPictureBlockBytes>;

// DAC values are 6 bits; images carry 8. Both ways round to the nearest, so
// a 6-bit value survives the trip out and back.
constexpr uint8_t SixBitFromEight(uint8_t value) {
  return static_cast<uint8_t>((value * 63 + 127) / 255);
}
constexpr uint8_t EightBitFromSix(uint8_t value) {
  return static_cast<uint8_t>((value * 255 + 31) / 63);
}

}  // namespace formats
