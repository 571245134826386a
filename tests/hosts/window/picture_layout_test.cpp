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
  const std::vector<int> text = SampleSources(kTextFrameWidth, kPictureWidth * 3, Sampling::Nearest).source;
  ASSERT_EQ(text.size(), 2160u);
  for (int x = 0; x < 2160; ++x) ASSERT_EQ(text[x], x / 3) << x;

  const std::vector<int> graphics =
      SampleSources(kGraphicsFrameWidth, kPictureWidth * 2, Sampling::Nearest).source;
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

namespace {

TEST(PictureLayout, TheFourThreePictureIsTheLargestThatFitsCentred) {
  struct Case {
    int width, height;
    PictureRect picture;
  };
  for (const Case& c : {Case{1920, 1080, {240, 0, 1440, 1080}}, Case{1366, 768, {171, 0, 1024, 768}},
                        Case{1024, 768, {0, 0, 1024, 768}}, Case{1280, 800, {106, 0, 1067, 800}},
                        Case{800, 1000, {0, 200, 800, 600}}, Case{1067, 800, {0, 0, 1067, 800}},
                        Case{1067, 801, {0, 0, 1067, 800}}, Case{1, 1, {0, 0, 1, 1}}, Case{0, 0, {0, 0, 1, 1}}}) {
    EXPECT_EQ(FittedPicture(c.width, c.height, Aspect::FourThree), c.picture) << c.width << "x" << c.height;
  }
  // Square pixels: today's whole scales.
  EXPECT_EQ(FittedPicture(1920, 1080, Aspect::Square), CentredPicture(1920, 1080, 2));
  EXPECT_EQ(FittedPicture(1366, 768, Aspect::Square), (PictureRect{323, 184, 720, 400}));
}

TEST(PictureLayout, AWindowOpensAtAWholeVerticalFactorWhereOneFitsWell) {
  struct Case {
    int usable_width, usable_height, scale;
    Aspect aspect;
    WindowSize size;
  };
  for (const Case& c : {
           Case{1920, 1050, 0, Aspect::FourThree, {1067, 800}},  // factor 2
           Case{3840, 2100, 0, Aspect::FourThree, {2667, 2000}},  // factor 5
           Case{1366, 740, 0, Aspect::FourThree, {888, 666}},   // 90 % of the height
           Case{800, 600, 0, Aspect::FourThree, {720, 540}},    // never below 720 wide
           Case{640, 480, 0, Aspect::FourThree, {640, 480}},    // where the desktop has not room for it
           Case{1920, 1050, 3, Aspect::FourThree, {1600, 1200}},
           Case{1920, 1050, 0, Aspect::Square, {1440, 800}},
           Case{1366, 740, 0, Aspect::Square, {720, 400}},
           Case{1366, 740, 3, Aspect::Square, {2160, 1200}},
       }) {
    EXPECT_EQ(OpeningWindowSize(c.usable_width, c.usable_height, c.scale, c.aspect), c.size)
        << c.usable_width << "x" << c.usable_height << " scale " << c.scale;
  }
}

// Every frame pixel shows as whole picture pixels with at most one blended
// pixel at each edge, and all of them cover the same share of the picture
// (to a 256th of a pixel at each edge): no column is wider than another.
TEST(PictureLayout, SharpSamplesDrawEveryFramePixelAsWholePixelsOfOneWidth) {
  struct Case {
    int frame, picture;
  };
  for (const Case& c : {Case{720, 1067}, Case{640, 1067}, Case{400, 1080}, Case{400, 768},
                        Case{720, 1024}, Case{640, 1440}, Case{400, 800}, Case{720, 2667}}) {
    SCOPED_TRACE(std::to_string(c.frame) + " -> " + std::to_string(c.picture));
    const Samples samples = SampleSources(c.frame, c.picture, Sampling::Sharp);
    ASSERT_EQ(samples.source.size(), static_cast<size_t>(c.picture));
    std::vector<int> share(c.frame, 0);  // in 256ths of a picture pixel
    std::vector<int> blended(c.frame, 0);
    for (int i = 0; i < c.picture; ++i) {
      const int source = samples.source[i];
      ASSERT_GE(source, 0);
      ASSERT_LT(source, c.frame);
      const int weight = samples.next_weight[i];
      ASSERT_LT(weight, 256);
      share[source] += 256 - weight;
      if (weight > 0) {
        ASSERT_LT(source + 1, c.frame);
        share[source + 1] += weight;
        ++blended[source];
        ++blended[source + 1];
      }
      if (i > 0) {
        ASSERT_TRUE(source == samples.source[i - 1] || source == samples.source[i - 1] + 1) << i;
      }
    }
    const double expected = 256.0 * c.picture / c.frame;
    for (int f = 0; f < c.frame; ++f) {
      EXPECT_LE(blended[f], 2) << f;
      EXPECT_NEAR(share[f], expected, 2.0) << f;
    }
    // A whole factor blends nothing.
    if (c.picture % c.frame == 0) {
      for (int i = 0; i < c.picture; ++i) ASSERT_EQ(samples.next_weight[i], 0) << i;
    }
  }
}

// A frame of no pixels (nothing drawn yet) gives samples that point at no
// pixel past its start, so that nothing reads outside it.
TEST(PictureLayout, AnEmptyFrameGivesSamplesOfItsStartUnblended) {
  for (const Sampling sampling : {Sampling::Nearest, Sampling::Sharp}) {
    const Samples samples = SampleSources(0, 5, sampling);
    EXPECT_EQ(samples.source, std::vector<int>(5, 0));
    EXPECT_EQ(samples.next_weight, std::vector<uint16_t>(5, 0));
  }
  EXPECT_TRUE(SampleSources(720, 0, Sampling::Sharp).source.empty());
}

}  // namespace
