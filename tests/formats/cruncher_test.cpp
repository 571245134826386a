/*
 * Checks that crunching a screen gives a stream which paints the same image back and is as short
 * as the rows allow. Images are painted cell by cell and crunched; the result is then decoded
 * again, split into codes, compared byte for byte with a worked-out row, or measured against a
 * plain coding. An image that the format cannot hold, with a gap inside a row, must be refused
 * with its place named.
 */
#include "formats/cruncher.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "crunched_tokens.h"
#include "formats/format_error.h"
#include "screen_test_images.h"
#include "formats/uncruncher.h"

namespace {

using formats::CellIndex;
using formats::MakeAttribute;
using formats::ScreenImage;

// One colour code per attribute part that changes, one byte per cell (three
// for characters that only a run can carry), one row code per row.
std::size_t NaiveLength(const ScreenImage& image, uint8_t lead) {
  // Counts the two opening colour codes.
  std::size_t length = 2;
  uint8_t attribute = lead;
  for (int row = 1; row <= formats::kTextRows; ++row) {
    for (int column = 1; column <= formats::kTextColumns; ++column) {
      const formats::ImageCell& cell = image.Cells[CellIndex(column, row)];
      // A row is coded up to its first unwritten cell; its row code is added all the same.
      if (!cell.Written) break;
      length += formats::Foreground(cell.Attribute) != formats::Foreground(attribute);
      length += formats::Background(cell.Attribute) != formats::Background(attribute);
      length += formats::Blinks(cell.Attribute) != formats::Blinks(attribute);
      attribute = cell.Attribute;
      // Bytes below 32 are codes in the stream, so such a character has to go into a run of one:
      // 26, 0 and the character.
      length += cell.Character >= 32 ? 1 : 3;
    }
    length += 1;
  }
  return length;
}

// Makes a varied but repeatable image. Widths run from 68 to 80, and v mixes spaces, characters 8
// to 10 and letters with changing colours and some blinking. At column 1 of row 1, v is 48 % 23 =
// 2: a space in colour 2 % 3 + 9 = 11 on background 1.
ScreenImage Busy() {
  ScreenImage image;
  for (int row = 1; row <= formats::kTextRows; ++row) {
    const int width = 80 - (row * 7) % 13;
    for (int column = 1; column <= width; ++column) {
      const int v = (column * 31 + row * 17) % 23;
      const uint8_t character = v < 8 ? ' ' : v < 11 ? static_cast<uint8_t>(v) : 'a' + v % 5;
      image.Cells[CellIndex(column, row)] = {character,
                                             MakeAttribute(v % 3 + 9, row % 2, v == 13), true};
    }
  }
  return image;
}

TEST(Cruncher, StreamPaintsTheImageBack) {
  const ScreenImage image = Busy();
  EXPECT_EQ(formats::UncrunchScreenImage(formats::CrunchScreen(image)), image);
}

TEST(Cruncher, OpensWithTheLeadColoursAndClosesEveryRow) {
  const std::vector<uint8_t> stream = formats::CrunchScreen(Busy());
  ASSERT_GE(stream.size(), 2u);
  EXPECT_EQ(stream[0], 15);
  EXPECT_EQ(stream[1], 16);
  EXPECT_EQ(stream.back(), 24);
  const auto tokens = TokensOf(stream);
  EXPECT_EQ(CountCode(tokens, 24), 25);
  EXPECT_TRUE(tokens.back().Complete);
}

// A lead of 3 on 5 with blinking gives 3, 16 + 5 = 21 and 27. The next byte, 10, already belongs
// to the first cell, whose foreground differs from the lead.
TEST(Cruncher, LeadAttributeIsSetFirst) {
  ScreenImage image;
  PutCells(image, 1, 1, "x", MakeAttribute(10, 0));
  const std::vector<uint8_t> stream =
      formats::CrunchScreen(image, {.LeadAttribute = MakeAttribute(3, 5, true)});
  ASSERT_GE(stream.size(), 4u);
  EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + 4),
            (std::vector<uint8_t>{3, 21, 27, 10}));
  EXPECT_EQ(formats::UncrunchScreenImage(stream), image);
}

TEST(Cruncher, NeverLongerThanNaiveCoding) {
  ScreenImage sparse;
  PutCells(sparse, 1, 3, "a", MakeAttribute(1, 1));
  ScreenImage controls;
  // A full row of a control character suits one run, while the lone one in row 2 still needs all
  // three bytes.
  PutRepeated(controls, 1, 1, 80, 3, MakeAttribute(4, 0));
  PutRepeated(controls, 1, 2, 1, 3, MakeAttribute(4, 0));
  for (const ScreenImage& image : {Busy(), sparse, controls, ScreenImage{}}) {
    // 0x0F is 15 on 0, the same lead that CrunchScreen uses when given no options, so both lengths
    // start alike.
    EXPECT_LE(formats::CrunchScreen(image).size(), NaiveLength(image, 0x0F));
  }
}

// Paint is a plain function pointer, so the lambdas in the table cannot capture anything.
struct RowCase {
  const char* Name;
  void (*Paint)(ScreenImage&);
  std::vector<uint8_t> RowBytes;  // what row 1 crunches to, its row code included
  friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.Name; }
};

class CruncherRows : public testing::TestWithParam<RowCase> {};

TEST_P(CruncherRows, PicksTheShortestCoding) {
  ScreenImage image;
  GetParam().Paint(image);
  std::vector<uint8_t> expected = {15, 16};
  expected.insert(expected.end(), GetParam().RowBytes.begin(), GetParam().RowBytes.end());
  // The first 24 is a count and the second the row code: rows 2 to 25 are empty and give one byte
  // each.
  expected.insert(expected.end(), 24, 24);
  EXPECT_EQ(formats::CrunchScreen(image), expected);
}

// A run stores its length less one. Spaces take two bytes as a run, so it pays from three on;
// other characters take three, so it pays from four on. Where both ways are equally long, the
// plain one is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, CruncherRows,
    testing::Values(
        RowCase{"NothingWritten", [](ScreenImage&) {}, {24}},
        RowCase{"OneSpacePlain", [](ScreenImage& i) { PutCells(i, 1, 1, " ", 0x0F); }, {' ', 24}},
        RowCase{"TwoSpacesPlain", [](ScreenImage& i) { PutCells(i, 1, 1, "  ", 0x0F); },
                {' ', ' ', 24}},
        RowCase{"ThreeSpacesRun", [](ScreenImage& i) { PutCells(i, 1, 1, "   ", 0x0F); },
                {25, 2, 24}},
        RowCase{"ThreeLettersPlain", [](ScreenImage& i) { PutCells(i, 1, 1, "ooo", 0x0F); },
                {'o', 'o', 'o', 24}},
        RowCase{"FourLettersRun", [](ScreenImage& i) { PutCells(i, 1, 1, "oooo", 0x0F); },
                {26, 3, 'o', 24}},
        RowCase{"FullRowOfBlocks", [](ScreenImage& i) { PutRepeated(i, 1, 1, 80, 219, 0x0F); },
                {26, 79, 219, 24}},
        RowCase{"ControlCharacterAlone", [](ScreenImage& i) { PutRepeated(i, 1, 1, 1, 7, 0x0F); },
                {26, 0, 7, 24}},
        RowCase{"ColourOnlyWhereItChanges",
                [](ScreenImage& i) {
                  // Each cell adds only what differs from the one before: "c" changes the
                  // background alone, 16 + 2 = 18, and "d" keeps that background but adds 14 and
                  // the blink code 27.
                  PutCells(i, 1, 1, "ab", MakeAttribute(9, 0));
                  PutCells(i, 3, 1, "c", MakeAttribute(9, 2));
                  PutCells(i, 4, 1, "d", MakeAttribute(14, 2, true));
                },
                {9, 'a', 'b', 18, 'c', 14, 27, 'd', 24}},
        RowCase{"SameCharacterNewColourIsANewRun",
                [](ScreenImage& i) {
                  // The new foreground does not show on spaces, yet the attribute must come back
                  // exactly, so the ten spaces make two runs of five with 7 between them.
                  PutRepeated(i, 1, 1, 5, ' ', 0x0F);
                  PutRepeated(i, 6, 1, 5, ' ', 0x07);
                },
                {25, 4, 7, 25, 4, 24}}),
    [](const auto& info) { return info.param.Name; });

TEST(Cruncher, LeavesTrailingUnwrittenCellsUnwritten) {
  ScreenImage image;
  PutCells(image, 1, 2, "ab", 0x0F);
  const ScreenImage decoded = formats::UncrunchScreenImage(formats::CrunchScreen(image));
  EXPECT_FALSE(decoded.Cells[CellIndex(3, 2)].Written);
  EXPECT_FALSE(decoded.Cells[CellIndex(1, 1)].Written);
  EXPECT_EQ(decoded, image);
}

// A row can only stop early, not skip cells, so "c" in column 5 after unwritten columns 3 and 4
// has no coding. The error names the cell after the gap.
TEST(Cruncher, RefusesACellAfterAnUnwrittenOne) {
  ScreenImage image;
  PutCells(image, 1, 7, "ab", 0x0F);
  PutCells(image, 5, 7, "c", 0x0F);
  try {
    formats::CrunchScreen(image);
    FAIL() << "a row with a gap was crunched";
  } catch (const formats::FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("row 7, column 5"), std::string::npos) << error.what();
  }
}

}  // namespace
