/*
 * Checks the scroll bar apart from the rest of the viewer: first the thumb's row as plain
 * arithmetic, then the cells that DrawScrollBar puts on a machine's screen. The bar stands in
 * column 79, rows 3 to 23, and the arrows in the corners of column 80.
 */
#include <gtest/gtest.h>

#include "pc/console.h"
#include "support/fake_host.h"
#include "program/viewer/scroll_bar.h"

namespace {
struct ThumbCase {
  uint16_t line_count;
  int16_t top_line;
  uint8_t row;
};

TEST(ThumbRow, StandsWhereTheWindowStands) {
  const std::vector<ThumbCase> cases = {
      {17, 1, 23},   // one place to stand: the bottom
      {100, 1, 3},   {100, 17, 7}, {100, 33, 11}, {100, 84, 23},
      {56, 1, 4},    // 20 x 1 / 40 is one half, and halves round up
      {56, 3, 5},    // one and a half
      {56, 2, 4},    {56, 40, 23}, {750, 1, 3},  {750, 734, 23},
  };
  for (const ThumbCase& c : cases) {
    EXPECT_EQ(ThumbRowFor(c.top_line, c.line_count), c.row) << c.line_count << " lines, top " << c.top_line;
  }
}

TEST(ThumbRow, StaysInRowThreeWhenTheArticleCannotScroll) {
  // At 16 lines the divisor, lines - 16, would be zero, and below that negative, so these counts
  // need a fixed row.
  for (uint16_t lines = 0; lines <= 16; ++lines) EXPECT_EQ(ThumbRowFor(1, lines), 3) << lines << " lines";
}

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(); }
  void ExpectBar(uint8_t thumb_row) {
    for (int row = 3; row <= 23; ++row) {
      EXPECT_EQ(ScreenChar(test.machine, 79, row), 222) << "row " << row;
      // The thumb has the same character as the bar and differs only in its attribute.
      EXPECT_EQ(ScreenAttr(test.machine, 79, row), row == thumb_row ? 0x1F : 0x7F) << "row " << row;
    }
  }
  void ExpectArrows(uint8_t up, uint8_t down) {
    EXPECT_EQ(ScreenChar(test.machine, 80, 1), up);
    EXPECT_EQ(ScreenChar(test.machine, 80, 25), down);
    EXPECT_EQ(ScreenAttr(test.machine, 80, 1), 0x0F);
    EXPECT_EQ(ScreenAttr(test.machine, 80, 25), 0x0F);
  }
  TestMachine test;
};

TEST_F(ScrollBarTest, InTheMiddleShowsBothArrowsAndTheThumb) {
  DrawScrollBar(17, 100);
  ExpectArrows(24, 25);
  ExpectBar(7);
}

TEST_F(ScrollBarTest, AtTheEndsBlanksTheArrowThatCannotMove) {
  DrawScrollBar(1, 100);
  ExpectArrows(' ', 25);
  ExpectBar(3);
  // Drawn over the first bar, so the old down arrow and the old thumb must be overwritten.
  DrawScrollBar(84, 100);
  ExpectArrows(24, ' ');
  ExpectBar(23);
}

TEST_F(ScrollBarTest, SeventeenLinesShowNoArrowsAndTheThumbAtTheBottom) {
  DrawScrollBar(1, 17);
  ExpectArrows(' ', ' ');
  ExpectBar(23);
}

TEST_F(ScrollBarTest, ShortArticlesShowNoArrowsAndTheThumbAtTheTop) {
  for (uint16_t lines : {1, 11, 16}) {
    DrawScrollBar(1, lines);
    ExpectArrows(' ', ' ');
    ExpectBar(3);
  }
}
}  // namespace
