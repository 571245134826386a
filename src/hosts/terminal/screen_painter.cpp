#include "hosts/terminal/screen_painter.h"

#include <algorithm>
#include <map>
#include <vector>

#include "formats/cp437.h"
#include "hosts/terminal/terminal_sequences.h"

namespace {
// Rewriting a few unchanged cells is shorter than a cursor movement.
constexpr int kLongestRewrite = 3;
// From this many blanks on, erasing them (and moving past) is shorter
// than writing them.
constexpr int kShortestErase = 8;
// The foreground of a cell that shows none: a blank's. No VGA colour and
// not the terminal's default either.
constexpr TerminalColour kUnseenColour = 0xFE000000;

bool ShowsNoForeground(char32_t character) { return character == U' ' || character == U'\u00A0'; }

// The cell as it shows: a blank in any foreground is the same blank.
TerminalCell Seen(TerminalCell cell) {
  if (ShowsNoForeground(cell.character)) cell.foreground = kUnseenColour;
  return cell;
}

CellRow SeenRow(const CellRow& row) {
  CellRow seen;
  for (int column = 0; column < kTextColumns; ++column) seen[column] = Seen(row[column]);
  return seen;
}

bool SameRow(const CellRow& a, const CellRow& b) { return a == b; }

// The background most of these cells have.
template <typename Cells>
TerminalColour CommonBackground(const Cells& cells) {
  std::map<TerminalColour, int> counts;
  TerminalColour common = 0;
  int most = 0;
  for (const TerminalCell& cell : cells) {
    const int count = ++counts[cell.background];
    if (count > most) {
      most = count;
      common = cell.background;
    }
  }
  return common;
}

void AppendCsi(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
}
}  // namespace

void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  if (column > 0) {
    out += ';';
    out += std::to_string(column + 1);
  }
  out += 'H';
}

void ScreenPainter::Forget() {
  cleared_ = false;
  margins_mode_on_ = false;
}

void ScreenPainter::Place(const ScreenPlacement& placement) {
  placement_ = placement;
  Forget();
}

// Asked at every frame the machine presents: cell by cell, to the first
// that differs, with no grid built.
bool ScreenPainter::UpToDate(const CellGrid& next, const TextRows& changed) const {
  if (!cleared_) return false;
  for (int row = 0; row < kTextRows; ++row) {
    if (!changed[row]) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      if (Seen(next[row][column]) != shown_[row][column]) return false;
    }
  }
  return true;
}

bool ScreenPainter::RowShown(int row) const {
  const int terminal_row = placement_.top + row;
  return terminal_row >= 0 && terminal_row < placement_.terminal_rows;
}

bool ScreenPainter::AllRowsShown() const { return RowShown(0) && RowShown(kTextRows - 1); }

bool ScreenPainter::ReachesTerminalEdge() const {
  return placement_.left + kTextColumns >= placement_.terminal_columns;
}

TerminalCell ScreenPainter::ErasedCell(const State& state) const {
  const bool in_pen = background_erase_ && state.background;
  return {U' ', kUnseenColour, in_pen ? *state.background : kTerminalDefaultColour};
}

void ScreenPainter::Clear(const CellGrid& next, std::string& out) {
  out += sequence::kResetPen;
  out += sequence::kCursorHome;
  state_ = {kTerminalDefaultColour, kTerminalDefaultColour, std::make_pair(0, 0)};
  // Where the screen is all the terminal shows, it is cleared in its most
  // common background, which most of its cells then already have.
  const bool whole_terminal = placement_.left == 0 && placement_.top == 0 &&
                              placement_.terminal_columns == kTextColumns &&
                              placement_.terminal_rows == kTextRows;
  if (background_erase_ && whole_terminal) {
    std::vector<TerminalCell> cells;
    for (const CellRow& row : next) cells.insert(cells.end(), row.begin(), row.end());
    SetBackground(CommonBackground(cells), state_, out);
  }
  out += sequence::kEraseScreen;
  for (CellRow& row : shown_) row.fill(ErasedCell(state_));
  cleared_ = true;
}

void ScreenPainter::Scroll(const RowMove& move, const CellGrid& next, std::string& out) {
  const ScrollRegion region = RegionFor(move);
  const int top = placement_.top + region.top, bottom = placement_.top + region.bottom;
  const bool narrow = move.first_column > 0 || move.last_column < kTextColumns - 1;
  // The lines the terminal blanks take the current background: where it
  // has that, the one they will show; else, or where they reach beyond the
  // screen, the default.
  const bool spans_terminal = placement_.left == 0 && ReachesTerminalEdge();
  if (background_erase_ && (narrow || spans_terminal)) {
    std::vector<TerminalCell> blanked;
    for (int row = region.blank_first; row <= region.blank_last; ++row) {
      blanked.insert(blanked.end(), next[row].begin() + move.first_column,
                     next[row].begin() + move.last_column + 1);
    }
    SetBackground(CommonBackground(blanked), state_, out);
  } else {
    out += sequence::kResetPen;
    state_.foreground = state_.background = kTerminalDefaultColour;
  }
  const int lines = move.shift > 0 ? move.shift : -move.shift;
  if (narrow) {
    if (!margins_mode_on_) out += sequence::kLeftRightMarginsOn;
    margins_mode_on_ = true;
    out += "\x1b[";
    out += std::to_string(placement_.left + move.first_column + 1);
    out += ';';
    out += std::to_string(placement_.left + move.last_column + 1);
    out += 's';
  }
  out += "\x1b[";
  out += std::to_string(top + 1);
  out += ';';
  out += std::to_string(bottom + 1);
  out += 'r';
  if (narrow) {
    // Scroll up or down (SU, SD) move the region wherever the cursor is.
    AppendCsi(out, lines, move.shift > 0 ? 'S' : 'T');
    out += sequence::kWholeScreenScrolls;
    out += sequence::kWholeWidthMargins;
  } else {
    // Delete or insert line (DL, IL) at the region's top; the Linux
    // console has no SU.
    AppendCursorPosition(out, top, placement_.left + move.first_column);
    AppendCsi(out, lines, move.shift > 0 ? 'M' : 'L');
    out += sequence::kWholeScreenScrolls;
  }
  state_.cursor = std::make_pair(0, 0);
  ApplyRowMove(move, shown_, ErasedCell(state_));
}

void ScreenPainter::SetBackground(TerminalColour colour, State& state, std::string& out) const {
  if (state.background == colour) return;
  out += "\x1b[";
  AppendColourParameters(out, depth_, colour, true);
  out += 'm';
  state.background = colour;
}

void ScreenPainter::SetPen(const TerminalCell& cell, State& state, std::string& out) const {
  const bool foreground = cell.foreground != kUnseenColour && state.foreground != cell.foreground;
  const bool background = state.background != cell.background;
  if (!foreground && !background) return;
  out += "\x1b[";
  if (foreground) AppendColourParameters(out, depth_, cell.foreground, false);
  if (foreground && background) out += ';';
  if (background) AppendColourParameters(out, depth_, cell.background, true);
  out += 'm';
  if (foreground) state.foreground = cell.foreground;
  state.background = cell.background;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  MoveTo(row, column, shown_[row], state_, out);
}

void ScreenPainter::MoveTo(int row, int column, const CellRow& shown, State& state,
                           std::string& out) const {
  const int terminal_row = placement_.top + row, terminal_column = placement_.left + column;
  const auto& cursor = state.cursor;
  if (cursor && cursor->first == terminal_row && cursor->second == terminal_column) return;
  if (cursor && cursor->first == terminal_row && cursor->second < terminal_column) {
    const int gap = terminal_column - cursor->second;
    const int from = cursor->second - placement_.left;
    bool rewrite = gap <= kLongestRewrite && from >= 0;
    for (int c = from; rewrite && c < column; ++c) {
      const TerminalCell& cell = shown[c];
      rewrite = (cell.foreground == kUnseenColour || state.foreground == cell.foreground) &&
                state.background == cell.background;
    }
    if (rewrite) {
      for (int c = from; c < column; ++c) AppendUtf8(out, shown[c].character);
    } else {
      AppendCsi(out, gap, 'C');
    }
  } else {
    AppendCursorPosition(out, terminal_row, terminal_column);
  }
  state.cursor = std::make_pair(terminal_row, terminal_column);
}

void ScreenPainter::Write(int row, int column, const TerminalCell& cell, CellRow& shown,
                          State& state, std::string& out) const {
  MoveTo(row, column, shown, state, out);
  SetPen(cell, state, out);
  AppendUtf8(out, cell.character);
  shown[column] = cell;
  const int next_column = placement_.left + column + 1;
  // Without autowrap the cursor stays on the terminal's last column.
  if (next_column < placement_.terminal_columns) {
    state.cursor->second = next_column;
  } else {
    state.cursor.reset();
  }
}

void ScreenPainter::EraseRun(int row, int column, int count, const TerminalCell& blank,
                             CellRow& shown, State& state, std::string& out) const {
  MoveTo(row, column, shown, state, out);
  SetBackground(blank.background, state, out);
  if (column + count == kTextColumns && ReachesTerminalEdge()) {
    out += sequence::kEraseToLineEnd;
  } else {
    AppendCsi(out, count, 'X');  // ECH: the cursor stays
  }
  for (int c = column; c < column + count; ++c) shown[c] = blank;
}

void ScreenPainter::PaintInOrder(int row, const CellRow& next, CellRow& shown, State& state,
                                 std::string& out) const {
  for (int column = 0; column < kTextColumns; ++column) {
    if (shown[column] == next[column]) continue;
    if (background_erase_ && next[column].foreground == kUnseenColour) {
      int end = column + 1;
      while (end < kTextColumns && next[end] == next[column]) ++end;
      if (end - column >= kShortestErase) {
        EraseRun(row, column, end - column, next[column], shown, state, out);
        column = end - 1;
        continue;
      }
    }
    Write(row, column, next[column], shown, state, out);
  }
}

void ScreenPainter::PaintByPen(int row, const CellRow& next, CellRow& shown, State& state,
                               std::string& out) const {
  // Each pair of colours once, the one the pen has first.
  std::vector<std::pair<TerminalColour, TerminalColour>> pens;
  for (int column = 0; column < kTextColumns; ++column) {
    if (shown[column] == next[column]) continue;
    const std::pair pen{next[column].foreground, next[column].background};
    if (std::find(pens.begin(), pens.end(), pen) != pens.end()) continue;
    const bool current = state.background == pen.second &&
                         (pen.first == kUnseenColour || state.foreground == pen.first);
    pens.insert(current ? pens.begin() : pens.end(), pen);
  }
  for (const auto& pen : pens) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TerminalCell& cell = next[column];
      if (shown[column] == cell || cell.foreground != pen.first || cell.background != pen.second) {
        continue;
      }
      Write(row, column, cell, shown, state, out);
    }
  }
}

void ScreenPainter::PaintRow(int row, const CellRow& next, std::string& out) {
  CellRow in_order = shown_[row], by_pen = shown_[row];
  State in_order_state = state_, by_pen_state = state_;
  std::string in_order_bytes, by_pen_bytes;
  PaintInOrder(row, next, in_order, in_order_state, in_order_bytes);
  PaintByPen(row, next, by_pen, by_pen_state, by_pen_bytes);
  if (by_pen_bytes.size() < in_order_bytes.size()) {
    out += by_pen_bytes;
    shown_[row] = by_pen;
    state_ = by_pen_state;
  } else {
    out += in_order_bytes;
    shown_[row] = in_order;
    state_ = in_order_state;
  }
}

bool ScreenPainter::Paint(const CellGrid& frame, const TextRows& changed, std::string& out) {
  // The rows not looked at show as the last frame left them.
  TextRows rows = cleared_ ? changed : kAllTextRows;
  for (int row = 0; row < kTextRows; ++row) {
    if (rows[row]) next_[row] = SeenRow(frame[row]);
  }
  const std::size_t start = out.size();
  if (!cleared_) {
    Clear(next_, out);
  } else {
    int changed_cells = 0;
    for (int row = 0; row < kTextRows; ++row) {
      if (!rows[row]) continue;
      for (int column = 0; column < kTextColumns; ++column) {
        changed_cells += shown_[row][column] == next_[row][column] ? 0 : 1;
      }
    }
    // A band of the rows moves on the terminal as the screen does: no scroll.
    if (changed_cells >= kTextColumns && AllRowsShown()) {
      if (const auto move = FindRowMove(shown_, next_, left_right_margins_)) {
        Scroll(*move, next_, out);
        rows = kAllTextRows;  // the moved rows too
      }
    }
  }
  for (int row = 0; row < kTextRows; ++row) {
    if (!rows[row] || SameRow(shown_[row], next_[row])) continue;
    if (RowShown(row)) {
      PaintRow(row, next_[row], out);
    } else {
      shown_[row] = next_[row];  // a move of the band paints it anew
    }
  }
  return out.size() > start;
}
