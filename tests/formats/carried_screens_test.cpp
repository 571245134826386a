// The two crunched screens the reader carries, decoded, against the layouts
// the viewer and the menu line up with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crunched_tokens.h"
#include "formats/uncruncher.h"
#include "pc/pc_facts.h"
#include "program/resources/carried_art.h"

namespace {

using formats::CellIndex;
using formats::ImageCell;
using formats::MakeAttribute;
using formats::ScreenImage;

// Used in either colour field; the layout test looks at Foreground alone to see whether a span
// leaves its colours open.
constexpr int kAnyColour = -1;
constexpr int kEmblemBlock = -2;  // a space or one of the block characters 219-223

// One run of cells in a single row, columns and rows counted from 1 and both ends included. The
// spans of a layout must cover the whole screen without overlapping, since the frame test counts
// how often each cell is named.
struct FrameSpan {
  int Row;
  int FirstColumn;
  int LastColumn;
  int Character;       // a code, kEmblemBlock, or 0 with Text
  const char* Text;    // the characters of the span, one per column
  int Foreground;      // or kAnyColour: the layout leaves it open
  int Background;
  // True by default, so that Cells and Text can leave it out and Unwritten alone sets it to false.
  bool Written = true;
};

FrameSpan Cells(int row, int first, int last, int character, int fg, int bg) {
  return {row, first, last, character, nullptr, fg, bg};
}
// The last column follows from the length: "Title" at column 11 has 5 characters and so ends at 11
// + 5 - 1 = 15. The span keeps the pointer, not a copy, so the text must outlive it; the callers
// pass literals.
FrameSpan Text(int row, int first, const char* text, int fg, int bg) {
  const int last = first + static_cast<int>(std::string(text).size()) - 1;
  return {row, first, last, 0, text, fg, bg};
}
// Character and colours are placeholders here, because the frame test goes on to the next cell
// once it has compared Written.
FrameSpan Unwritten(int row, int first, int last) {
  return {row, first, last, 0, nullptr, kAnyColour, kAnyColour, false};
}

// Rows 1-2 and 24-25 are the rims; rows 3-23 have the ribbed sides.
std::vector<FrameSpan> FrameLayout() {
  std::vector<FrameSpan> spans;
  // The top and bottom rows mirror each other: 220 is the lower half block of code page 437 and
  // 223 the upper one, so both rims lie against the frame.
  for (auto [row, rim] : {std::pair{1, 220}, std::pair{25, 223}}) {
    spans.push_back(Cells(row, 1, 5, ' ', 15, 0));
    spans.push_back(Cells(row, 6, 75, rim, 15, 0));
    spans.push_back(Unwritten(row, 76, 80));
  }
  // The second and second last rows start two columns further left than the outer rim and end two
  // further right, at 4 and 77. The half blocks are now dark grey on light grey.
  for (auto [row, rim] : {std::pair{2, 220}, std::pair{24, 223}}) {
    spans.push_back(Cells(row, 1, 3, ' ', 15, 0));
    spans.push_back(Cells(row, 4, 4, 221, 15, 7));
    spans.push_back(Cells(row, 5, 5, 221, 8, 0));
    spans.push_back(Cells(row, 6, 6, 221, 15, 7));
    spans.push_back(Cells(row, 7, 74, rim, 8, 7));
    spans.push_back(Cells(row, 75, 75, 222, 15, 7));
    spans.push_back(Cells(row, 76, 76, 222, 8, 0));
    spans.push_back(Cells(row, 77, 77, 222, 15, 7));
    spans.push_back(Unwritten(row, 78, 80));
  }
  for (int row = 3; row <= 23; ++row) {
    spans.push_back(Cells(row, 1, 1, ' ', 15, 0));
    // The left ribs are three pairs of columns: even ones are white on light grey, odd ones dark
    // grey on black, each with the left half block 221.
    for (int column = 2; column <= 7; ++column) {
      spans.push_back(column % 2 == 0 ? Cells(row, column, column, 221, 15, 7)
                                      : Cells(row, column, column, 221, 8, 0));
    }
    // The right ribs mirror the left ones about the middle, column c against 81 - c. That turns
    // even into odd, so the colours swap parity: column 79 matches column 2, and column 74 matches
    // column 7.
    for (int column = 74; column <= 79; ++column) {
      spans.push_back(column % 2 == 0 ? Cells(row, column, column, 222, 8, 0)
                                      : Cells(row, column, column, 222, 15, 7));
    }
    spans.push_back(Unwritten(row, 80, 80));
  }
  // The three labels end together at column 15, so each row needs a different number of blanks
  // before its label, counted from column 8: three for "Title", one for "Subject", two for
  // "Author".
  spans.push_back(Cells(3, 8, 10, ' ', 8, 0));
  spans.push_back(Text(3, 11, "Title", 9, 0));
  spans.push_back(Cells(4, 8, 8, ' ', kAnyColour, kAnyColour));
  spans.push_back(Text(4, 9, "Subject", 9, 0));
  spans.push_back(Cells(5, 8, 9, ' ', kAnyColour, kAnyColour));
  spans.push_back(Text(5, 10, "Author", 9, 0));
  // One foreground for each emblem row, picked by row - 3: row 3 is 15, row 4 is 7 and row 5 is 8.
  const int emblemColours[] = {15, 7, 8};
  // These spans carry on where the labels stop and fill columns 16 to 73. The field between the
  // double bars at 17 and 57 is 39 columns wide.
  for (int row = 3; row <= 5; ++row) {
    spans.push_back(Cells(row, 16, 16, ' ', kAnyColour, kAnyColour));
    spans.push_back(Cells(row, 17, 17, 186, 14, 0));
    spans.push_back(Cells(row, 18, 56, ' ', 14, 0));
    spans.push_back(Cells(row, 57, 57, 186, 14, 0));
    spans.push_back(Cells(row, 58, 58, ' ', kAnyColour, kAnyColour));
    spans.push_back(Cells(row, 59, 72, kEmblemBlock, emblemColours[row - 3], 0));
    spans.push_back(Cells(row, 73, 73, ' ', kAnyColour, kAnyColour));
  }
  // The double line closes the heading. Its upward joints, 202, must stand in columns 17 and 57,
  // right under the bars of rows 3 to 5.
  spans.push_back(Cells(6, 8, 16, 205, 14, 0));
  spans.push_back(Cells(6, 17, 17, 202, 14, 0));
  spans.push_back(Cells(6, 18, 56, 205, 14, 0));
  spans.push_back(Cells(6, 57, 57, 202, 14, 0));
  spans.push_back(Cells(6, 58, 73, 205, 14, 0));
  for (int row = 7; row <= 23; ++row) spans.push_back(Cells(row, 8, 73, ' ', 8, 0));
  return spans;
}

ScreenImage Decoded(std::span<const uint8_t> stream) {
  return formats::UncrunchScreenImage(stream);
}

std::string Where(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

// Compares the decoded screen with the layout span by span and counts the visits to each cell. The
// count guards the table itself: a cell left out would otherwise go unchecked without notice.
TEST(ArticleFrameScreen, EveryCellAsTheLayoutSays) {
  const ScreenImage screen = Decoded(ArticleFrameScreen);
  const std::set<int> blocks = {' ', 219, 220, 221, 222, 223};
  std::vector<int> listed(kTextCells, 0);
  for (const FrameSpan& span : FrameLayout()) {
    for (int column = span.FirstColumn; column <= span.LastColumn; ++column) {
      const ImageCell& cell = screen.Cells[CellIndex(column, span.Row)];
      // Counted before the comparisons, so that unwritten cells, which leave the loop body early,
      // are counted too.
      ++listed[CellIndex(column, span.Row)];
      SCOPED_TRACE(Where(column, span.Row));
      // A wrong Written flag ends the test at once; differences in character or colour are
      // gathered and the walk goes on.
      ASSERT_EQ(cell.Written, span.Written);
      if (!span.Written) continue;
      if (span.Text != nullptr) {
        // The cast makes the text character an unsigned byte like the cell's, whatever the sign of
        // char on the platform.
        EXPECT_EQ(cell.Character, static_cast<uint8_t>(span.Text[column - span.FirstColumn]));
      } else if (span.Character == kEmblemBlock) {
        EXPECT_TRUE(blocks.count(cell.Character)) << int{cell.Character};
      } else {
        EXPECT_EQ(cell.Character, span.Character);
      }
      if (span.Foreground != kAnyColour) {
        EXPECT_EQ(cell.Attribute, MakeAttribute(static_cast<uint8_t>(span.Foreground),
                                                static_cast<uint8_t>(span.Background)));
      } else {
        // Open colours are still not wholly free: the cell must not blink.
        EXPECT_FALSE(formats::Blinks(cell.Attribute));
      }
    }
  }
  // The table itself must name each cell of the screen once.
  for (int cell = 0; cell < kTextCells; ++cell) {
    // Turns the index counted from 0 back into a place counted from 1: cell 163 is column 163 % 80
    // + 1 = 4 in row 163 / 80 + 1 = 3.
    EXPECT_EQ(listed[cell], 1) << Where(cell % 80 + 1, cell / 80 + 1);
  }
}

// The layout accepts a space anywhere in the emblem, so an empty one would pass there. Here each
// of its rows needs at least four cells out of 14 that are not spaces.
TEST(ArticleFrameScreen, EmblemIsNotBlank) {
  const ScreenImage screen = Decoded(ArticleFrameScreen);
  for (int row = 3; row <= 5; ++row) {
    int blocks = 0;
    for (int column = 59; column <= 72; ++column) {
      blocks += screen.Cells[CellIndex(column, row)].Character != ' ';
    }
    EXPECT_GT(blocks, 3) << "row " << row;
  }
}

// Checks the raw bytes at the front, where the lead colours stand, and the split codes for the
// rest. Counting raw bytes would go wrong, as an operand may equal a code: in 25, 24 the second
// byte is a run length, not a row end.
TEST(ArticleFrameScreen, StreamStartsAndEndsAsTheDecoderExpects) {
  ASSERT_EQ(ArticleFrameScreen.size(), kArticleFrameScreenLength);
  ASSERT_GE(ArticleFrameScreen.size(), 2u);
  // 15 sets the foreground to 15, and 16 the background to 0, as background codes are 16 plus the
  // colour.
  EXPECT_EQ(ArticleFrameScreen[0], 15);
  EXPECT_EQ(ArticleFrameScreen[1], 16);
  const auto tokens = TokensOf(ArticleFrameScreen);
  EXPECT_EQ(tokens.back().Code, 24);
  EXPECT_TRUE(tokens.back().Complete);
  // Code 24 ends a row, so a whole screen has 25 of them, the last one closing the stream.
  EXPECT_EQ(CountCode(tokens, 24), 25);
  for (uint8_t code : {27, 28, 29, 30, 31}) EXPECT_EQ(CountCode(tokens, code), 0) << int{code};
}

// Where the logo leaves the right edge alone: the first unwritten column of
// each row that has one.
constexpr std::pair<int, int> kLogoRightEdge[] = {{4, 77},  {5, 78},  {6, 79},  {7, 80},
                                                  {8, 80},  {21, 80}, {22, 80}, {23, 79},
                                                  {24, 78}, {25, 77}};

// Rows 1 to 3 have nothing written, hence column 1. A row missing from the table, such as 9 to 20,
// is written to its end and gets 81, one past the last column, so the comparison with any real
// column holds.
int FirstUnwrittenColumn(int row) {
  if (row <= 3) return 1;
  for (auto [edgeRow, column] : kLogoRightEdge) {
    if (edgeRow == row) return column;
  }
  return 81;
}

TEST(LogoScreen, WrittenExactlyWhereTheLayoutSays) {
  const ScreenImage screen = Decoded(LogoScreen);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(screen.Cells[CellIndex(column, row)].Written, column < FirstUnwrittenColumn(row))
          << Where(column, row);
    }
  }
}

// Checks both ways: no written cell may have a pair outside the allowed set, and the pairs that
// make up the logo must occur. The first check alone would pass for a screen with nothing written.
TEST(LogoScreen, OnlyTheLogosCharactersAndColours) {
  const ScreenImage screen = Decoded(LogoScreen);
  // Each pair is a character and an attribute byte, with the foreground in the low four bits and
  // the background above: 0x2C is colour 12 on 2, 0x0A is 10 on 0.
  const std::set<std::pair<int, int>> allowed = {
      {' ', 0x0A}, {219, 0x0A}, {220, 0x0A}, {221, 0x0A}, {222, 0x0A}, {223, 0x0A},
      {254, 0x2C}, {219, 0x2A}};
  std::set<std::pair<int, int>> used;
  for (int cell = 0; cell < kTextCells; ++cell) {
    const ImageCell& c = screen.Cells[cell];
    if (!c.Written) continue;
    const std::pair<int, int> kind{c.Character, c.Attribute};
    EXPECT_TRUE(allowed.count(kind)) << Where(cell % 80 + 1, cell / 80 + 1) << ": "
                                     << kind.first << " in " << kind.second;
    used.insert(kind);
  }
  EXPECT_TRUE(used.count({254, 0x2C})) << "no light red squares on green";
  EXPECT_TRUE(used.count({219, 0x2A})) << "no full blocks on green";
  EXPECT_TRUE(used.count({220, 0x0A}) || used.count({223, 0x0A})) << "no half blocks";
}

TEST(LogoScreen, LetterworkSpansTheScreen) {
  const ScreenImage screen = Decoded(LogoScreen);
  // Each bound starts outside the screen on its far side, so the first visible cell replaces all
  // four. With no visible cell, left stays 81 and the checks below fail.
  int left = 81, right = 0, top = 26, bottom = 0;
  for (int cell = 0; cell < kTextCells; ++cell) {
    const ImageCell& c = screen.Cells[cell];
    if (!c.Written || c.Character == ' ') continue;
    left = std::min(left, cell % 80 + 1);
    right = std::max(right, cell % 80 + 1);
    top = std::min(top, cell / 80 + 1);
    bottom = std::max(bottom, cell / 80 + 1);
  }
  EXPECT_LE(left, 8);
  EXPECT_GE(right, 72);
  EXPECT_LE(top, 6);
  EXPECT_GE(bottom, 23);
}

TEST(LogoScreen, StreamStartsAndEndsAsTheDecoderExpects) {
  ASSERT_EQ(LogoScreen.size(), kLogoScreenLength);
  // Needed before the next check, which reads five bytes from the front.
  ASSERT_GE(LogoScreen.size(), 5u);
  // After the two lead colours come three row ends in a row: rows 1 to 3 hold nothing, which
  // agrees with FirstUnwrittenColumn.
  EXPECT_EQ(std::vector<uint8_t>(LogoScreen.begin(), LogoScreen.begin() + 5),
            (std::vector<uint8_t>{15, 16, 24, 24, 24}));
  const auto tokens = TokensOf(LogoScreen);
  EXPECT_EQ(tokens.back().Code, 24);
  EXPECT_TRUE(tokens.back().Complete);
  EXPECT_EQ(CountCode(tokens, 24), 25);
  for (uint8_t code : {27, 28, 29, 30, 31}) EXPECT_EQ(CountCode(tokens, code), 0) << int{code};
}

}  // namespace
