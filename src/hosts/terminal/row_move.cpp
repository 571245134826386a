/*
 * Finds a block of rows that a terminal can scroll instead of having its cells rewritten, and
 * replays that scroll on the grid of shown cells. FindRowMove tries each distance up and down,
 * keeps the run of rows that gains most, optionally trims its columns, then weighs it again with
 * the cost of the blanked rows. ApplyRowMove takes its blank rows from the same RegionFor as that
 * costing, so estimate and replay agree.
 */
#include "hosts/terminal/row_move.h"

#include <algorithm>
#include <array>

namespace {
// Below this a move does not pay for its control sequences.
constexpr int kMinimumSavedCells = 24;

int MatchingCells(const CellRow& a, const CellRow& b) {
  int count = 0;
  for (int column = 0; column < kTextColumns; ++column) count += a[column] == b[column] ? 1 : 0;
  return count;
}

// Since saved starts at 0, only a run with a positive gain is ever stored, and 0 means no move was
// found.
struct Candidate {
  RowMove move;
  int saved = 0;
};

// The best run of rows for a shift, by the cells it saves over leaving the
// rows in place (Kadane's maximum sum).
void BestRun(const CellGrid& shown, const CellGrid& next,
             const std::array<int, kTextRows>& in_place, int shift, Candidate& best) {
  int run_saved = 0, run_first = 0;
  for (int row = 0; row < kTextRows; ++row) {
    const int source = row + shift;
    if (source < 0 || source >= kTextRows) {
      run_saved = 0;
      continue;
    }
    // Negative where the row already matches better in place: 70 cells matching after the move
    // against 75 now gives -5.
    const int gain = MatchingCells(next[row], shown[source]) - in_place[row];
    // A run so far worth nothing can only drag down what follows, so a new one starts at this row.
    if (run_saved <= 0) {
      run_saved = 0;
      run_first = row;
    }
    run_saved += gain;
    if (run_saved > best.saved) best = {{run_first, row, shift}, run_saved};
  }
}

// The columns that gain from the move; the others stay where they are.
void NarrowColumns(const CellGrid& shown, const CellGrid& next, RowMove& move) {
  int first = kTextColumns, last = -1;
  for (int column = 0; column < kTextColumns; ++column) {
    int gain = 0;
    for (int row = move.first_row; row <= move.last_row; ++row) {
      gain += next[row][column] == shown[row + move.shift][column] ? 1 : 0;
      gain -= next[row][column] == shown[row][column] ? 1 : 0;
    }
    if (gain > 0) {
      first = std::min(first, column);
      last = column;
    }
  }
  // Columns between the outermost gaining ones move too, even if they lose by it.
  if (last >= first) {
    move.first_column = first;
    move.last_column = last;
  }
}

// Cells the move saves writing, less the blanked ones that were right.
int SavedCells(const CellGrid& shown, const CellGrid& next, const RowMove& move) {
  int saved = 0;
  for (int row = move.first_row; row <= move.last_row; ++row) {
    for (int column = move.first_column; column <= move.last_column; ++column) {
      saved += next[row][column] == shown[row + move.shift][column] ? 1 : 0;
      saved -= next[row][column] == shown[row][column] ? 1 : 0;
    }
  }
  const ScrollRegion region = RegionFor(move);
  for (int row = region.blank_first; row <= region.blank_last; ++row) {
    for (int column = move.first_column; column <= move.last_column; ++column) {
      saved -= next[row][column] == shown[row][column] ? 1 : 0;
    }
  }
  return saved;
}
}  // namespace

ScrollRegion RegionFor(const RowMove& move) {
  // Rows 3 to 10 with shift 2 scroll region 3 to 12 and blank 11 to 12; with shift -2, region 1 to
  // 10 and blank 1 to 2.
  if (move.shift > 0) {
    return {move.first_row, move.last_row + move.shift, move.last_row + 1,
            move.last_row + move.shift};
  }
  const int down = -move.shift;
  return {move.first_row - down, move.last_row, move.first_row - down, move.first_row - 1};
}

std::optional<RowMove> FindRowMove(const CellGrid& shown, const CellGrid& next,
                                   bool narrower_than_the_screen) {
  std::array<int, kTextRows> in_place{};
  for (int row = 0; row < kTextRows; ++row) in_place[row] = MatchingCells(next[row], shown[row]);
  Candidate best;
  for (int distance = 1; distance < kTextRows; ++distance) {
    BestRun(shown, next, in_place, distance, best);
    BestRun(shown, next, in_place, -distance, best);
  }
  if (best.saved == 0) return std::nullopt;
  if (narrower_than_the_screen) NarrowColumns(shown, next, best.move);
  // BestRun ignored the blanked rows, so its winner can still fall short here.
  if (SavedCells(shown, next, best.move) < kMinimumSavedCells) return std::nullopt;
  return best.move;
}

void ApplyRowMove(const RowMove& move, CellGrid& shown, const TerminalCell& blank) {
  // Source and target rows can overlap: with shift -1, row 5 would otherwise read a row 4 already
  // overwritten.
  const CellGrid before = shown;
  for (int row = move.first_row; row <= move.last_row; ++row) {
    for (int column = move.first_column; column <= move.last_column; ++column) {
      shown[row][column] = before[row + move.shift][column];
    }
  }
  const ScrollRegion region = RegionFor(move);
  for (int row = region.blank_first; row <= region.blank_last; ++row) {
    for (int column = move.first_column; column <= move.last_column; ++column) {
      shown[row][column] = blank;
    }
  }
}
