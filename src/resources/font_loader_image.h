#pragma once
#include <array>
#include <cstdint>

// Stand-in until the font loader is assembled from its source.
constexpr std::size_t kFontLoaderImageSize = 1;
extern const std::array<uint8_t, kFontLoaderImageSize> FontLoaderImage;
