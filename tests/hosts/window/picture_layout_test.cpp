#include "hosts/window/picture_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureLayout, FittingScaleIsTheLargestWholeScaleThatFitsAndAtLeastOne) {
  struct Case {
    int width, height, scale;
  };
  for (const Case& c : {Case{720, 400, 1}, Case{1439, 1000, 1}, Case{1440, 800, 2},
                        Case{1920, 1080, 2}, Case{2160, 1199, 2}, Case{2160, 1200, 3},
                        Case{3840, 2160, 5}, Case{640, 480, 1}, Case{0, 0, 1}}) {
    EXPECT_EQ(FittingScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(PictureLayout, PictureIsCentredWithBarsWhereTheWindowIsWiderOrTaller) {
  EXPECT_EQ(CentredPicture(1440, 800, 2), (PictureRect{0, 0, 1440, 800}));
  EXPECT_EQ(CentredPicture(1920, 1080, 2), (PictureRect{240, 140, 1440, 800}));
  EXPECT_EQ(CentredPicture(800, 1000, 1), (PictureRect{40, 300, 720, 400}));
  // A window smaller than the picture shows its middle.
  EXPECT_EQ(CentredPicture(700, 380, 1), (PictureRect{-10, -10, 720, 400}));
}

TEST(PictureLayout, TextColumnsRepeatByTheScaleAndGraphicsSpanTheSameWidth) {
  const std::vector<int> text = ColumnSources(kTextFrameWidth, kPictureWidth * 3);
  ASSERT_EQ(text.size(), 2160u);
  for (int x = 0; x < 2160; ++x) ASSERT_EQ(text[x], x / 3) << x;

  const std::vector<int> graphics = ColumnSources(kGraphicsFrameWidth, kPictureWidth * 2);
  ASSERT_EQ(graphics.size(), 1440u);
  EXPECT_EQ(graphics.front(), 0);
  EXPECT_EQ(graphics.back(), kGraphicsFrameWidth - 1);
  // Every frame column shows, in order, none of them dropped.
  for (int x = 1; x < 1440; ++x) {
    const int step = graphics[x] - graphics[x - 1];
    ASSERT_TRUE(step == 0 || step == 1) << x;
  }
}

}  // namespace
