/*
 * Declares the pictures and text screens the program carries as byte arrays; each length is part
 * of the array's type, so the definitions must match it exactly.
 */
#pragma once
#include <array>
#include <cstdint>

// Stand-in until the artwork is built from its sources.
constexpr std::size_t kPictureBlockBytes = 64768;
constexpr std::size_t kLogoScreenLength = 1;
constexpr std::size_t kArticleFrameScreenLength = 1;
extern const std::array<uint8_t, kPictureBlockBytes> TitlePicture;
extern const std::array<uint8_t, kPictureBlockBytes> SecondPicture;
extern const std::array<uint8_t, kLogoScreenLength> LogoScreen;
extern const std::array<uint8_t, kArticleFrameScreenLength> ArticleFrameScreen;
