#pragma once
#include <array>
#include <cstdint>

// The artwork the reader carries, generated at build time from
// resources/art: the two pictures as PictureBlocks and the two crunched
// screens, whose lengths the generator puts in carried_art_sizes.h.
#include "carried_art_sizes.h"

static_assert(kLogoScreenLength <= 0xFFFF && kArticleFrameScreenLength <= 0xFFFF,
              "the screen decoder takes a 16-bit length");

extern const std::array<uint8_t, 64768> TitlePicture;
extern const std::array<uint8_t, 64768> SecondPicture;
extern const std::array<uint8_t, kLogoScreenLength> LogoScreen;
extern const std::array<uint8_t, kArticleFrameScreenLength> ArticleFrameScreen;
