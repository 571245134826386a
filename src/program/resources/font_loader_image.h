#pragma once
#include <array>
#include <cstdint>

#include "resources/font_loader_image_size.h"  // generated: kFontLoaderImageSize

// The font loader, the DOS .COM program assembled from art/font_loader.asm:
// run with a font file's name as its command tail, it loads those 4096 bytes
// as the adapter's 8x16 text font.
extern const std::array<uint8_t, kFontLoaderImageSize> FontLoaderImage;
