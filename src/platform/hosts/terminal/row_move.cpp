/*
 * Finds a block of rows that one terminal scroll can bring into place, and works out what the
 * scroll does to the screen. FindRowMove picks the move by the cells it saves, RegionFor gives the
 * rows to scroll, and ApplyRowMove brings the record of shown cells in line with the move.
 */
#include "platform/hosts/terminal/row_move.h"

#include <cstdlib>

namespace {
// Below this a move does not pay for its four control sequences.
constexpr int kMinimumSavedCells = 24;

int MatchingCells(const CellRow& a, const CellRow& b) {
  int count = 0;
  for (int column = 0; column < kTextColumns; ++column) count += a[column] == b[column] ? 1 : 0;
  return count;
}

struct Candidate {
  RowMove move;
  int saved = 0;
};
}  // namespace

// Rows 0 to 22 with shift 1 give region 0 to 23 and blank row 23; rows 1 to 23 with shift -1 give
// the same region and blank row 0.
ScrollRegion RegionFor(const RowMove& move) {
  if (move.shift > 0) {
    return {move.first_row, move.last_row + move.shift, move.last_row + 1,
            move.last_row + move.shift};
  }
  const int down = -move.shift;
  return {move.first_row - down, move.last_row, move.first_row - down, move.first_row - 1};
}

std::optional<RowMove> FindRowMove(const CellGrid& shown, const std::array<bool, kTextRows>& known,
                                   const CellGrid& next) {
  std::array<int, kTextRows> in_place{};
  for (int row = 0; row < kTextRows; ++row) {
    in_place[row] = known[row] ? MatchingCells(next[row], shown[row]) : 0;
  }
  Candidate best;
  for (int distance = 1; distance < kTextRows; ++distance) {
    for (const int shift : {distance, -distance}) {
      // The best run of rows for this shift, by the cells it saves over
      // leaving the rows in place (Kadane's maximum sum).
      int run_saved = 0, run_first = 0;
      for (int row = 0; row < kTextRows; ++row) {
        const int source = row + shift;
        if (source < 0 || source >= kTextRows || !known[source]) {
          run_saved = 0;
          continue;
        }
        const int gain = MatchingCells(next[row], shown[source]) - in_place[row];
        if (run_saved <= 0) {
          run_saved = 0;
          run_first = row;
        }
        run_saved += gain;
        // Strictly greater, so among equal savings the shortest shift is kept, and up before down.
        if (run_saved > best.saved) best = {{run_first, row, shift}, run_saved};
      }
    }
  }
  if (best.saved == 0) return std::nullopt;
  // The rows the terminal blanks were perhaps right where they were.
  const ScrollRegion region = RegionFor(best.move);
  for (int row = region.blank_first; row <= region.blank_last; ++row) best.saved -= in_place[row];
  // With 30 cells saved and 10 already right in the blanked rows, 20 remain, which is below 24, so
  // no move is made.
  if (best.saved < kMinimumSavedCells) return std::nullopt;
  return best.move;
}

void ApplyRowMove(const RowMove& move, CellGrid& shown, std::array<bool, kTextRows>& known) {
  // Works from copies, because a downward move would otherwise read rows it has just overwritten.
  const CellGrid before = shown;
  const std::array<bool, kTextRows> known_before = known;
  for (int row = move.first_row; row <= move.last_row; ++row) {
    shown[row] = before[row + move.shift];
    known[row] = known_before[row + move.shift];
  }
  const ScrollRegion region = RegionFor(move);
  for (int row = region.blank_first; row <= region.blank_last; ++row) known[row] = false;
}
