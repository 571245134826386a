#include "ormtool/picture_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/picture_png.h"
#include "support/temp_dir.h"

namespace {

formats::PictureBlock Gradient() {
  formats::PictureBlock block{};
  for (std::size_t entry = 0; entry < 256; ++entry) {
    // Red climbs from 0 to 63 while blue falls from 63 to 0, which stays within the 6-bit palette
    // range; green keeps the zero from the initialiser.
    block[entry * 3] = static_cast<uint8_t>(entry / 4);
    block[entry * 3 + 2] = static_cast<uint8_t>(63 - entry / 4);
  }
  for (std::size_t pixel = 0; pixel < formats::kPixelBytes; ++pixel) {
    // Spreads the 320 columns over the 256 palette entries: column 5 gives 4 and column 319 gives
    // 255.
    block[formats::kPaletteBytes + pixel] = static_cast<uint8_t>(pixel % 320 * 256 / 320);
  }
  return block;
}

class PictureCommand : public testing::Test {
 protected:
  TempDir dir;
  std::ostringstream errors;
};

// The second output ends in ".PIC", so extensions must be matched without regard to case.
TEST_F(PictureCommand, BlockToPngAndBack) {
  formats::WriteFileBytes(dir.File("g.pic"), Gradient());
  ASSERT_EQ(RunPicture(dir.File("g.pic"), dir.File("g.png"), errors), 0) << errors.str();
  ASSERT_EQ(RunPicture(dir.File("g.png"), dir.File("back.PIC"), errors), 0) << errors.str();
  const std::vector<uint8_t> back = formats::ReadFileBytes(dir.File("back.PIC"));
  EXPECT_TRUE(std::ranges::equal(back, Gradient()));
}

// 64768 is 768 palette bytes plus 320 * 200 pixels.
TEST_F(PictureCommand, RefusesABlockOfTheWrongSize) {
  formats::WriteFileBytes(dir.File("small.pic"), std::vector<uint8_t>(100));
  EXPECT_EQ(RunPicture(dir.File("small.pic"), dir.File("x.png"), errors), 1);
  EXPECT_NE(errors.str().find("small.pic: a picture block is 64768 bytes, this is 100"),
            std::string::npos)
      << errors.str();
}

TEST_F(PictureCommand, RefusesPaletteValuesTheDacCannotHold) {
  formats::PictureBlock block = Gradient();
  // 63 is the largest 6-bit value, so 64 is the first one to be refused. Byte 10 is the green of
  // entry 3.
  block[10] = 64;
  formats::WriteFileBytes(dir.File("bright.pic"), block);
  EXPECT_EQ(RunPicture(dir.File("bright.pic"), dir.File("x.png"), errors), 1);
  EXPECT_NE(errors.str().find("bright.pic: palette byte 10 is 64"), std::string::npos)
      << errors.str();
}

TEST_F(PictureCommand, RefusesAPngThatIsNoPictureAndNamesIt) {
  formats::WriteFileText(dir.File("fake.png"), "not really");
  EXPECT_EQ(RunPicture(dir.File("fake.png"), dir.File("x.pic"), errors), 1);
  EXPECT_NE(errors.str().find("fake.png: not a PNG"), std::string::npos) << errors.str();
}

TEST_F(PictureCommand, RefusesUnknownDirections) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"a.png", "b.png"}, {"a.pic", "b.PIC"}, {"a.bmp", "b.pic"}, {"a.pic", "b"}}) {
    std::ostringstream refusal;
    EXPECT_EQ(RunPicture(dir.File(from), dir.File(to), refusal), 1);
    EXPECT_EQ(refusal.str(), dir.File(from) + " -> " + dir.File(to) +
                                 ": a picture goes from .png to .pic or from .pic to .png\n");
    EXPECT_FALSE(dir.Exists(to));
  }
}

}  // namespace
