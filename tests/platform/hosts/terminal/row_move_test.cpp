/*
 * Checks the search for rows that moved together between the screen as shown and the next one, and
 * the scroll that carries them. A case moves rows of a known grid, lets FindRowMove recover the
 * move from the two grids, applies it with ApplyRowMove and compares the outcome row by row. A
 * positive shift takes content from lower rows, so the text goes up.
 */
#include "platform/hosts/terminal/row_move.h"

#include <gtest/gtest.h>

namespace {
// Every row different: row r holds character 'A' + r in every cell.
CellGrid Numbered() {
  CellGrid grid;
  for (int row = 0; row < kTextRows; ++row) {
    for (auto& cell : grid[row]) cell = {static_cast<char32_t>(U'A' + row), 7, 0};
  }
  return grid;
}

// Row r takes what stood in row r + shift, so {4, 19, 1} fills rows 4 to 19 from 5 to 20. Both
// first + shift and last + shift must be rows of the grid. The copy matters for negative shifts:
// in place, row 6 would read row 5 after it was overwritten.
CellGrid Moved(CellGrid grid, int first, int last, int shift) {
  const CellGrid before = grid;
  for (int row = first; row <= last; ++row) grid[row] = before[row + shift];
  return grid;
}

constexpr std::array<bool, kTextRows> kAllKnown = [] {
  std::array<bool, kTextRows> known{};
  known.fill(true);
  return known;
}();

struct MoveCase {
  int first, last, shift;
};

class RowMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(RowMoves, AreFoundAndApplied) {
  const MoveCase& entry = GetParam();
  CellGrid shown = Numbered();
  const CellGrid next = Moved(shown, entry.first, entry.last, entry.shift);
  const auto move = FindRowMove(shown, kAllKnown, next);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move, (RowMove{entry.first, entry.last, entry.shift}));
  std::array<bool, kTextRows> known = kAllKnown;
  ApplyRowMove(*move, shown, known);
  const ScrollRegion region = RegionFor(*move);
  for (int row = 0; row < kTextRows; ++row) {
    // For {3, 10, 5} rows 11 to 15 are blanked while next still has text there, so they must
    // become unknown to be drawn again.
    const bool blanked = row >= region.blank_first && row <= region.blank_last;
    EXPECT_EQ(known[row], !blanked) << row;
    if (!blanked) {
      EXPECT_EQ(shown[row], next[row]) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RowMoves,
                         testing::Values(MoveCase{4, 19, 1}, MoveCase{5, 20, -1},
                                         MoveCase{0, 23, 1}, MoveCase{1, 24, -1},
                                         MoveCase{3, 10, 5}, MoveCase{12, 24, -7}));

TEST(RowMove, NoneWhereNothingMoved) {
  const CellGrid grid = Numbered();
  EXPECT_FALSE(FindRowMove(grid, kAllKnown, grid));
}

TEST(RowMove, NoneWhenTheRowsAreAllNew) {
  CellGrid next = Numbered();
  for (auto& row : next) {
    // No row of Numbered holds '?', so nothing matches at any shift.
    for (auto& cell : row) cell.character = U'?';
  }
  next[3][5].character = U'!';
  EXPECT_FALSE(FindRowMove(Numbered(), kAllKnown, next));
}

TEST(RowMove, NoneForOneMovedRow) {
  const CellGrid shown = Numbered();
  EXPECT_FALSE(FindRowMove(shown, kAllKnown, Moved(shown, 6, 6, 1)));
}

TEST(RowMove, RowsNotKnownToBeShownMatchNothing) {
  const CellGrid shown = Numbered();
  std::array<bool, kTextRows> known{};
  EXPECT_FALSE(FindRowMove(shown, known, Moved(shown, 4, 19, 1)));
}

TEST(RowMove, ScrollRegionsCoverTheMoveAndWhatItBlanks) {
  const ScrollRegion up = RegionFor({4, 19, 1});
  EXPECT_EQ(up.top, 4);
  EXPECT_EQ(up.bottom, 20);
  EXPECT_EQ(up.blank_first, 20);
  EXPECT_EQ(up.blank_last, 20);
  const ScrollRegion down = RegionFor({6, 20, -2});
  EXPECT_EQ(down.top, 4);
  EXPECT_EQ(down.bottom, 20);
  EXPECT_EQ(down.blank_first, 4);
  EXPECT_EQ(down.blank_last, 5);
}
}  // namespace
