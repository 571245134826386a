/*
 * Checks FindRowMove, ApplyRowMove and RegionFor on grids made by hand. A second grid is built
 * from a shown one by shifting a block of rows, and the move found between the two must be the one
 * that was made. Replaying that move on the shown grid must then give the second grid, except in
 * the cells the scroll leaves blank. The remaining tests pin down when no move may be reported and
 * which rows a scroll region takes in.
 */
#include "hosts/terminal/row_move.h"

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

// Each row from first to last takes what row + shift held, so a positive shift moves text up and a
// negative one down. Reading from the copy keeps rows that are both source and target intact. row
// + shift has to stay inside the grid.
CellGrid Moved(CellGrid grid, int first, int last, int shift, int first_column = 0,
               int last_column = kTextColumns - 1) {
  const CellGrid before = grid;
  for (int row = first; row <= last; ++row) {
    for (int column = first_column; column <= last_column; ++column) {
      grid[row][column] = before[row + shift][column];
    }
  }
  return grid;
}

// Text in columns 8 to 71 between borders that are the same on every row,
// as the article viewer's window is.
CellGrid Framed() {
  CellGrid grid = Numbered();
  for (auto& row : grid) {
    for (int column : {0, 1, 2, 3, 4, 5, 6, 7, 72, 73, 74, 75, 76, 77, 78, 79}) {
      row[column] = {U'▌', 8, 0};
    }
  }
  return grid;
}

struct MoveCase {
  int first, last, shift;
};

class RowMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(RowMoves, AreFoundAndApplied) {
  const MoveCase& entry = GetParam();
  CellGrid shown = Numbered();
  const CellGrid next = Moved(shown, entry.first, entry.last, entry.shift);
  const auto move = FindRowMove(shown, next, true);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move, (RowMove{entry.first, entry.last, entry.shift}));
  ApplyRowMove(*move, shown);
  const ScrollRegion region = RegionFor(*move);
  for (int row = 0; row < kTextRows; ++row) {
    // Rows the move reads from but does not write end blank. For {3, 10, 5} rows 8 to 15 land on 3
    // to 10, which leaves 11 to 15 blank.
    const bool blanked = row >= region.blank_first && row <= region.blank_last;
    if (blanked) {
      for (const TerminalCell& cell : shown[row]) EXPECT_EQ(cell, kBlankTerminalCell) << row;
    } else {
      EXPECT_EQ(shown[row], next[row]) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RowMoves,
                         testing::Values(MoveCase{4, 19, 1}, MoveCase{5, 20, -1},
                                         MoveCase{0, 23, 1}, MoveCase{1, 24, -1},
                                         MoveCase{3, 10, 5}, MoveCase{12, 24, -7}));

TEST(RowMove, IsOnlyAsWideAsTheColumnsThatMovedWhereTheTerminalHasMargins) {
  CellGrid shown = Framed();
  // Only the text shifts, but the borders are alike on every row, so a shift of whole rows would
  // give the same grid. Both answers below are therefore right, and the flag decides which one is
  // found.
  const CellGrid next = Moved(shown, 4, 19, 1, 8, 71);
  const auto narrow = FindRowMove(shown, next, true);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(*narrow, (RowMove{4, 19, 1, 8, 71}));
  const auto wide = FindRowMove(shown, next, false);
  ASSERT_TRUE(wide);
  EXPECT_EQ(*wide, (RowMove{4, 19, 1, 0, 79}));
  ApplyRowMove(*narrow, shown);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const bool blanked = row == 20 && column >= 8 && column <= 71;
      EXPECT_EQ(shown[row][column], blanked ? kBlankTerminalCell : next[row][column])
          << row << "," << column;
    }
  }
}

TEST(RowMove, NoneWhereNothingMoved) {
  const CellGrid grid = Numbered();
  EXPECT_FALSE(FindRowMove(grid, grid, true));
}

TEST(RowMove, NoneWhenTheRowsAreAllNew) {
  CellGrid next = Numbered();
  for (auto& row : next) {
    for (auto& cell : row) cell.character = U'?';
  }
  // One odd cell keeps the new rows from being all alike; still none of them occurs in the shown
  // grid.
  next[3][5].character = U'!';
  EXPECT_FALSE(FindRowMove(Numbered(), next, true));
}

TEST(RowMove, NoneForOneMovedRow) {
  const CellGrid shown = Numbered();
  EXPECT_FALSE(FindRowMove(shown, Moved(shown, 6, 6, 1), true));
}

TEST(RowMove, NoneOnACleanScreen) {
  CellGrid cleared;
  for (auto& row : cleared) row.fill(kBlankTerminalCell);
  const CellGrid next = Numbered();
  // The shift is between rows of the new grid only; the cleared one holds none of that text to
  // move.
  EXPECT_FALSE(FindRowMove(cleared, Moved(next, 4, 19, 1), true));
}

TEST(RowMove, ScrollRegionsCoverTheMoveAndWhatItBlanks) {
  const ScrollRegion up = RegionFor({4, 19, 1});
  EXPECT_EQ(up.top, 4);
  EXPECT_EQ(up.bottom, 20);
  EXPECT_EQ(up.blank_first, 20);
  EXPECT_EQ(up.blank_last, 20);
  // Moving down by 2 reads rows 4 to 18 and writes 6 to 20, so the region starts at the first row
  // read and rows 4 and 5 are blanked.
  const ScrollRegion down = RegionFor({6, 20, -2});
  EXPECT_EQ(down.top, 4);
  EXPECT_EQ(down.bottom, 20);
  EXPECT_EQ(down.blank_first, 4);
  EXPECT_EQ(down.blank_last, 5);
}
}  // namespace
