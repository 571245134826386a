/*
 * Defines a loader image whose first instruction returns at once.
 */
#include "resources/font_loader_image.h"

const std::array<uint8_t, kFontLoaderImageSize> FontLoaderImage = {0xC3};  // ret
