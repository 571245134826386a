/*
 * Defines the two pictures and two screens as zero-filled arrays of fixed length.
 */
#include "resources/carried_art.h"

const std::array<uint8_t, kPictureBlockBytes> TitlePicture{};
const std::array<uint8_t, kPictureBlockBytes> SecondPicture{};
const std::array<uint8_t, kLogoScreenLength> LogoScreen{};
const std::array<uint8_t, kArticleFrameScreenLength> ArticleFrameScreen{};
