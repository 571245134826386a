/*
 * Feeds small byte streams to the screen decompressor and checks the cells that come out. A test
 * builds a stream by hand, Decode runs it over a blank or prefilled image, and the result is
 * compared cell by cell or through the number of cells marked Written. Taken together the cases
 * pin down the stream's codes: colour changes, the row code 24, the runs 25 and 26, and what
 * happens at the ends of rows, screen and stream.
 */
#include "formats/uncruncher.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

using formats::CellIndex;
using formats::ImageCell;
using formats::ScreenImage;

// The stream goes into a heap block of its exact size, so that the address
// checker catches any read past its end.
ScreenImage Decode(const std::vector<uint8_t>& stream, ScreenImage screen = {}) {
  // The image comes in by value, so a prefilled one passed by a test is not changed; the decoder
  // works on this function's copy.
  std::vector<uint8_t> exact(stream);
  exact.shrink_to_fit();
  formats::UncrunchInto(exact, screen);
  return screen;
}

ImageCell Cell(uint8_t character, uint8_t attribute) { return {character, attribute, true}; }

// Counts the Written flags rather than visible characters, so a black space or a character 0
// counts as well.
int WrittenCount(const ScreenImage& screen) {
  int count = 0;
  for (const ImageCell& cell : screen.Cells) count += cell.Written ? 1 : 0;
  return count;
}

TEST(Uncruncher, EmptyStreamWritesNothing) {
  EXPECT_EQ(WrittenCount(Decode({})), 0);
}

TEST(Uncruncher, CharacterBeforeAnyColourCodeIsBlackOnBlack) {
  const ScreenImage screen = Decode({'A', 'B'});
  EXPECT_EQ(screen.Cells[CellIndex(1, 1)], Cell('A', 0x00));
  EXPECT_EQ(screen.Cells[CellIndex(2, 1)], Cell('B', 0x00));
  EXPECT_EQ(WrittenCount(screen), 2);
}

// Name serves twice: as the suffix of the generated test, so it must be unique and hold just
// letters, digits or underscores, and through PrintTo as the text googletest shows for a failing
// case.
struct AttributeCase {
  const char* Name;
  std::vector<uint8_t> Codes;
  uint8_t Attribute;
  friend void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.Name; }
};

class UncruncherAttributes : public testing::TestWithParam<AttributeCase> {};

// The final 'x' makes the attribute visible in cell 0. For {27, 5, 17} blink gives 0x80,
// foreground 5 makes it 0x85, and background 17 - 16 = 1 makes it 0x95.
TEST_P(UncruncherAttributes, CodesChangeOnlyTheirPart) {
  std::vector<uint8_t> stream = GetParam().Codes;
  stream.push_back('x');
  EXPECT_EQ(Decode(stream).Cells[0], Cell('x', GetParam().Attribute));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UncruncherAttributes,
    testing::Values(AttributeCase{"Foreground", {12}, 0x0C},
                    AttributeCase{"BackgroundKeepsForeground", {12, 18}, 0x2C},
                    AttributeCase{"ForegroundKeepsBackground", {23, 3}, 0x73},
                    AttributeCase{"BlinkInverts", {27}, 0x80},
                    AttributeCase{"BlinkTwiceIsOff", {27, 27}, 0x00},
                    AttributeCase{"BackgroundKeepsBlink", {27, 5, 17}, 0x95},
                    AttributeCase{"Bytes28To31DoNothing", {9, 28, 29, 30, 31}, 0x09}),
    [](const auto& info) { return info.param.Name; });

TEST(Uncruncher, Bytes28To31AreCountedAndWriteNothing) {
  const ScreenImage screen = Decode({28, 29, 30, 31});
  EXPECT_EQ(WrittenCount(screen), 0);
}

TEST(Uncruncher, RunPastColumn80GoesOnIntoTheNextRowUntilARowCodeOverwritesIt) {
  // 74 plain cells, then a run of 10 spaces from column 75: 6 in row 1 and
  // 4 in row 2. The row code then starts row 2 again, over the run's end.
  std::vector<uint8_t> stream = {15};
  stream.insert(stream.end(), 74, '-');
  stream.insert(stream.end(), {25, 9, 24, 'B'});
  // The row code counts from the row in which the line began, not from where the run ended;
  // otherwise 'B' would land in row 3.
  const ScreenImage screen = Decode(stream);
  for (int column = 75; column <= 80; ++column) {
    EXPECT_EQ(screen.Cells[CellIndex(column, 1)], Cell(' ', 0x0F)) << column;
  }
  EXPECT_EQ(screen.Cells[CellIndex(1, 2)], Cell('B', 0x0F));
  for (int column = 2; column <= 4; ++column) {
    EXPECT_EQ(screen.Cells[CellIndex(column, 2)], Cell(' ', 0x0F)) << column;
  }
  EXPECT_FALSE(screen.Cells[CellIndex(5, 2)].Written);
}

TEST(Uncruncher, RowCodeOnAnUnfinishedRowKeepsTheRestOfIt) {
  ScreenImage before;
  for (ImageCell& cell : before.Cells) cell = Cell('#', 0x47);
  const ScreenImage screen = Decode({14, 'a', 24, 'b'}, before);
  EXPECT_EQ(screen.Cells[CellIndex(1, 1)], Cell('a', 0x0E));
  EXPECT_EQ(screen.Cells[CellIndex(2, 1)], Cell('#', 0x47));
  EXPECT_EQ(screen.Cells[CellIndex(80, 1)], Cell('#', 0x47));
  EXPECT_EQ(screen.Cells[CellIndex(1, 2)], Cell('b', 0x0E));
  EXPECT_EQ(screen.Cells[CellIndex(2, 2)], Cell('#', 0x47));
}

// The byte after a run's count is taken literally: 16 is drawn as a character here although it
// would otherwise be a background code. The count is one less than the cells written, so 0 gives
// one cell and 2 gives three.
TEST(Uncruncher, CharacterRunWritesControlCharacters) {
  const ScreenImage one = Decode({26, 0, 16});
  EXPECT_EQ(one.Cells[0], Cell(16, 0x00));
  EXPECT_EQ(WrittenCount(one), 1);
  const ScreenImage three = Decode({7, 26, 2, 0, 'z'});
  for (int column = 1; column <= 3; ++column) {
    EXPECT_EQ(three.Cells[CellIndex(column, 1)], Cell(0, 0x07));
  }
  EXPECT_EQ(three.Cells[CellIndex(4, 1)], Cell('z', 0x07));
}

TEST(Uncruncher, RunsHoldUpTo256Cells) {
  const ScreenImage screen = Decode({25, 255, 'E'});
  EXPECT_EQ(WrittenCount(screen), 257);
  EXPECT_EQ(screen.Cells[256], Cell('E', 0x00));
}

struct CutCase {
  const char* Name;
  std::vector<uint8_t> Stream;
  int Written;
  friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.Name; }
};

class UncruncherCut : public testing::TestWithParam<CutCase> {};

// A run whose operands are cut off writes nothing, not even part of itself; the count 40 without
// its character adds no cells to the one 'a'.
TEST_P(UncruncherCut, StopsInsideOperandsWithoutReadingOn) {
  EXPECT_EQ(WrittenCount(Decode(GetParam().Stream)), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, UncruncherCut,
    testing::Values(CutCase{"SpaceRunWithoutCount", {'a', 25}, 1},
                    CutCase{"CharacterRunWithoutCount", {'a', 'b', 26}, 2},
                    CutCase{"CharacterRunWithoutCharacter", {'a', 26, 40}, 1}),
    [](const auto& info) { return info.param.Name; });

TEST(Uncruncher, DropsCellsPastRow25) {
  // 24 row codes lead to row 25 and 78 dots fill it to column 78. Of the ten stars two fit; the
  // other eight, the 'L' and the 201 spaces fall below the screen, which leaves 80 cells.
  std::vector<uint8_t> stream(24, 24);
  stream.insert(stream.end(), 78, '.');
  stream.insert(stream.end(), {26, 9, '*', 24, 'L', 25, 200});
  const ScreenImage screen = Decode(stream);
  EXPECT_EQ(screen.Cells[CellIndex(79, 25)], Cell('*', 0x00));
  EXPECT_EQ(screen.Cells[CellIndex(80, 25)], Cell('*', 0x00));
  EXPECT_EQ(WrittenCount(screen), 80);
}

TEST(Uncruncher, ManyRowCodesDoNotWrapOntoTheScreen) {
  std::vector<uint8_t> stream(70000, 24);
  stream.push_back('Q');
  EXPECT_EQ(WrittenCount(Decode(stream)), 0);
}

}  // namespace
