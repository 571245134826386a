#include "platform/hosts/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/hosts/terminal/vterm_screen.h"

namespace {
struct FitCase {
  int columns, rows;
  CellSize cell;
  PictureArea area;
};

class PictureFits : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFits, AreTheLargest4To3AreaCentred) {
  EXPECT_EQ(FitPicture(GetParam().columns, GetParam().rows, GetParam().cell), GetParam().area);
}

// The area is left, top, columns, rows. For 80x25 with cells 1 by 2, the height is 50 units, the
// width 50 * 4 / 3 = 66.7, so 67 columns, and the left margin (80 - 67) / 2 = 6. With 100x40 cells
// of 8x16 the width rules: 800 pixels need 600 in height, 37.5 rows, rounded to 38.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureFits,
    testing::Values(
        // Cells twice as high as wide unless the terminal says otherwise.
        FitCase{80, 25, {}, {6, 0, 67, 25}}, FitCase{80, 30, {}, {0, 0, 80, 30}},
        FitCase{120, 30, {}, {20, 0, 80, 30}}, FitCase{80, 60, {}, {0, 15, 80, 30}},
        FitCase{100, 40, {8, 16}, {0, 1, 100, 38}}, FitCase{200, 50, {9, 18}, {33, 0, 133, 50}}));

// Red above, blue below, as a mode 13h frame comes from the rasteriser.
RgbImage TwoColourFrame() {
  RgbImage frame;
  frame.width = kGraphicsFrameWidth;
  frame.height = kGraphicsFrameHeight;
  // resize fills with zeros, so green, which the loop leaves alone, stays 0.
  frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      uint8_t* pixel = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
      pixel[0] = y < frame.height / 2 ? 255 : 0;
      pixel[2] = y < frame.height / 2 ? 0 : 255;
    }
  }
  return frame;
}

TEST(TerminalPicture, BlocksShowThePictureInItsArea) {
  const PictureArea area = FitPicture(100, 30, {});
  const std::string bytes =
      RenderPicture(TwoColourFrame(), area, {}, PictureProtocol::Blocks, ColourDepth::Direct24);
  // The screen takes rows first, while FitPicture takes columns first.
  VtermScreen terminal(30, 100);
  terminal.Feed(bytes);
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 100; ++column) {
      const VtermScreen::Cell cell = terminal.At(row, column);
      // The area here is 80 columns from column 10 and the full 30 rows, so only the columns need
      // testing. Another size could need the rows tested too.
      const bool inside = column >= area.left && column < area.left + area.columns;
      ASSERT_EQ(cell.default_background, !inside) << row << "," << column;
      if (!inside) continue;
      // A whole cell of one colour: the cell's background, whatever glyph.
      const Rgb8 want = row < area.rows / 2 ? Rgb8{255, 0, 0} : Rgb8{0, 0, 255};
      ASSERT_EQ(cell.background, want) << row << "," << column;
    }
  }
}

TEST(TerminalPicture, ImageProtocolsWriteTheirOwnSequenceAtTheArea) {
  struct Case {
    PictureProtocol protocol;
    std::string_view introducer;
  };
  const PictureArea area{10, 2, 40, 15};
  for (const Case& entry : {Case{PictureProtocol::Kitty, "\x1b_G"}, Case{PictureProtocol::Sixel, "\x1bP"},
                            Case{PictureProtocol::Iterm2, "\x1b]1337;File="}}) {
    const std::string bytes =
        RenderPicture(TwoColourFrame(), area, {8, 16}, entry.protocol, ColourDepth::Direct24);
    const std::size_t placed = bytes.find("\x1b[3;11H");
    const std::size_t image = bytes.find(entry.introducer, placed == std::string::npos ? 0 : placed);
    EXPECT_NE(placed, std::string::npos) << static_cast<int>(entry.protocol);
    EXPECT_NE(image, std::string::npos) << static_cast<int>(entry.protocol);
  }
  EXPECT_EQ(PictureRemoval(PictureProtocol::Kitty), "\x1b_Ga=d\x1b\\");
  EXPECT_EQ(PictureRemoval(PictureProtocol::Blocks), "");
}
}  // namespace

namespace {
// The pixel size a sixel image says it has ("Pan;Pad;Ph;Pv).
std::pair<int, int> SixelSize(const std::string& bytes) {
  const std::size_t raster = bytes.find('"');
  if (raster == std::string::npos) return {0, 0};
  int aspect_numerator = 0, aspect_denominator = 0, width = 0, height = 0;
  std::sscanf(bytes.c_str() + raster, "\"%d;%d;%d;%d", &aspect_numerator, &aspect_denominator,
              &width, &height);
  return {width, height};
}

// A sixel picture covers its rows and no more, and leaves the cursor on
// them: a graphics new line after the last band would move it a band
// lower, past the bottom row, and the terminal would scroll.
TEST(TerminalPicture, ASixelPictureFitsItsRowsAndEndsWithoutANewLine) {
  for (const CellSize cell : {CellSize{10, 20}, CellSize{8, 17}, CellSize{9, 18}, CellSize{7, 14}}) {
    const PictureArea area = FitPicture(80, 25, cell);
    const std::string bytes =
        RenderPicture(TwoColourFrame(), area, cell, PictureProtocol::Sixel, ColourDepth::Direct24);
    const auto [width, height] = SixelSize(bytes);
    EXPECT_LE(width, area.columns * cell.width_px) << cell.width_px << "x" << cell.height_px;
    EXPECT_LE(height, area.rows * cell.height_px) << cell.width_px << "x" << cell.height_px;
    EXPECT_GT(height, (area.rows - 1) * cell.height_px) << "the bottom row holds picture";
    EXPECT_TRUE(bytes.ends_with("\x1b\\"));
    EXPECT_FALSE(bytes.ends_with("-\x1b\\")) << "a new line after the last band";
  }
}
}  // namespace
