// The pictures are drawn for the monitor they are shown on: 320x200 across
// a 4:3 tube makes a pixel 5/6 as wide as it is tall, so what is round must
// be wider in pixels than tall. The title's sun, measured as the monitor
// shows it, is round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats/file_bytes.h"
#include "formats/picture_png.h"

namespace {

constexpr double kPixelAspect = 5.0 / 6.0;  // width over height at 4:3

// The sun: its upper rows, bright yellow to orange against a violet sky
// (the stars are white, the copper bar above it dark).
constexpr int kSunSearchTop = 73, kSunSearchBottom = 105, kSunSearchLeft = 100, kSunSearchRight = 220;
constexpr int kSunRowsMeasured = 22;  // above the slits that cut its lower half

bool SunColour(const formats::PictureBlock& picture, int x, int y) {
  const uint8_t entry = picture[formats::kPaletteBytes + static_cast<size_t>(y) * formats::kPictureWidth + x];
  const uint8_t* colour = picture.data() + entry * 3;  // 6-bit red, green, blue
  return colour[0] >= 56 && colour[1] >= 30 && colour[2] <= 35;
}

// Fits w^2 = a + b y + c y^2 to the half-widths w of the rows at y: an
// ellipse of width over height sqrt(-c).
double WidthOverHeight(const std::vector<double>& ys, const std::vector<double>& widths) {
  double m[3][4] = {};
  for (size_t i = 0; i < ys.size(); ++i) {
    const double basis[3] = {1, ys[i], ys[i] * ys[i]};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) m[r][c] += basis[r] * basis[c];
      m[r][3] += basis[r] * widths[i] * widths[i];
    }
  }
  for (int pivot = 0; pivot < 3; ++pivot) {  // Gauss-Jordan on the normal equations
    for (int r = 0; r < 3; ++r) {
      if (r == pivot) continue;
      const double factor = m[r][pivot] / m[pivot][pivot];
      for (int c = 0; c < 4; ++c) m[r][c] -= factor * m[pivot][c];
    }
  }
  const double curvature = m[2][3] / m[2][2];
  return std::sqrt(-curvature);
}

TEST(ArtShapes, TheTitlesSunIsRoundAtFourToThree) {
  const formats::PictureBlock title = formats::PictureFromPng(
      formats::ReadFileBytes(std::string(ORM_SOURCE_DIR) + "/src/program/resources/art/title.png"));
  std::vector<double> ys, widths;
  for (int y = kSunSearchTop; y < kSunSearchBottom && static_cast<int>(ys.size()) < kSunRowsMeasured; ++y) {
    int left = kSunSearchRight, right = kSunSearchLeft - 1;
    for (int x = kSunSearchLeft; x < kSunSearchRight; ++x) {
      if (!SunColour(title, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (right < left) {
      ASSERT_TRUE(ys.empty()) << "the sun has a gap at row " << y;
      continue;
    }
    ys.push_back(y + 0.5);
    widths.push_back((right - left + 1) / 2.0 * kPixelAspect);
  }
  ASSERT_EQ(static_cast<int>(ys.size()), kSunRowsMeasured);
  EXPECT_NEAR(WidthOverHeight(ys, widths), 1.0, 0.03);
}

}  // namespace
