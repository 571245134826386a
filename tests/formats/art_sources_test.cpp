// The artwork sources against what the reader carries: the screens go
// source -> stream -> screen -> source unchanged, the pictures are the PNGs.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/cruncher.h"
#include "formats/file_bytes.h"
#include "formats/picture_png.h"
#include "formats/screen_source.h"
#include "formats/uncruncher.h"
#include "program/resources/carried_art.h"

namespace {

std::string ArtPath(const std::string& name) {
  return std::string(ORM_SOURCE_DIR) + "/src/program/resources/art/" + name;
}

// PrintTo makes GoogleTest name the file in a failure instead of dumping the struct. The span lets
// carried streams of different lengths share one case type.
struct ScreenCase {
  const char* File;
  std::span<const uint8_t> Carried;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.File; }
};

class ArtScreens : public testing::TestWithParam<ScreenCase> {};

// The comparison is of text, character for character, so a source must be laid out exactly as
// FormatScreenSource writes it, even where another layout would parse to the same screen.
TEST_P(ArtScreens, SourceStreamScreenSourceIsExact) {
  const std::string text = formats::ReadFileText(ArtPath(GetParam().File));
  const std::vector<uint8_t> stream = formats::CrunchScreen(formats::ParseScreenSource(text));
  EXPECT_EQ(formats::FormatScreenSource(formats::UncrunchScreenImage(stream)), text);
}

// An edit to a source, or a change in the bytes CrunchScreen puts out, fails here until the
// carried stream is made again to match.
TEST_P(ArtScreens, CarriedStreamIsTheCrunchedSource) {
  const std::string text = formats::ReadFileText(ArtPath(GetParam().File));
  const std::vector<uint8_t> stream = formats::CrunchScreen(formats::ParseScreenSource(text));
  EXPECT_TRUE(std::ranges::equal(stream, GetParam().Carried));
}

INSTANTIATE_TEST_SUITE_P(Screens, ArtScreens,
                         testing::Values(ScreenCase{"logo.screen", LogoScreen},
                                         ScreenCase{"article_frame.screen", ArticleFrameScreen}),
                         [](const auto& info) {
                           // GoogleTest allows no dot in a test name and no duplicates:
                           // "logo.screen" gives "logo", "article_frame.screen" gives "arti". A
                           // further screen must differ in its first four characters.
                           return std::string(info.param.File).substr(0, 4);
                         });

// Holds a pointer, so copying a case doesn't copy the 64768-byte block.
struct PictureCase {
  const char* File;
  const std::array<uint8_t, 64768>* Carried;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.File; }
};

class ArtPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(ArtPictures, CarriedBlockIsThePng) {
  const formats::PictureBlock block =
      formats::PictureFromPng(formats::ReadFileBytes(ArtPath(GetParam().File)));
  EXPECT_TRUE(std::ranges::equal(block, *GetParam().Carried));
}

TEST_P(ArtPictures, UsesEveryPaletteEntryAndAVisibleLastOne) {
  const std::array<uint8_t, 64768>& block = *GetParam().Carried;
  std::array<bool, 256> used{};
  // Pixels follow the palette, and each is a byte, so it can't index past the 256 flags.
  for (std::size_t at = formats::kPaletteBytes; at < block.size(); ++at) used[block[at]] = true;
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
  // Entry 255 starts at byte 255 * 3 = 765; its three colour bytes add up as int, so the sum can't
  // wrap to 0.
  EXPECT_GT(block[765] + block[766] + block[767], 0) << "entry 255 is black";
  // Palette components are 6-bit, so 63 is the highest.
  EXPECT_TRUE(std::all_of(block.begin(), block.begin() + 768, [](uint8_t v) { return v <= 63; }));
}

// Compares blocks, not PNG bytes, since one picture can be encoded as PNG in many ways.
TEST_P(ArtPictures, PngSurvivesTheBlock) {
  const std::vector<uint8_t> png = formats::ReadFileBytes(ArtPath(GetParam().File));
  const formats::PictureBlock block = formats::PictureFromPng(png);
  EXPECT_EQ(formats::PictureFromPng(formats::PngFromPicture(block)), block);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArtPictures,
                         testing::Values(PictureCase{"title.png", &TitlePicture},
                                         PictureCase{"second.png", &SecondPicture}),
                         [](const auto& info) {
                           // Any file not starting with "title" becomes "Second", so a third
                           // picture needs a name of its own here.
                           return std::string(info.param.File).substr(0, 5) == "title" ? "Title"
                                                                                      : "Second";
                         });

}  // namespace
