/*
 * Turns the difference between the cells last sent and a new grid into escape sequences appended
 * to the caller's string. Paint clears after a Forget, otherwise may shift moved rows with one
 * scroll, then writes the cells that still differ. shown_, pen_ and cursor_ mirror the terminal,
 * so whatever is appended must be matched in them. An empty pen_ or cursor_ means unknown and
 * forces a full sequence.
 */
#include "platform/hosts/terminal/screen_painter.h"

#include <cstring>

#include "platform/hosts/cp437.h"

namespace {
// Rewriting a few unchanged cells is shorter than a cursor movement.
constexpr int kLongestRewrite = 3;

bool SameRow(const CellRow& a, const CellRow& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  // The terminal takes a missing column as 1, so row 4, column 0 becomes CSI 5H.
  if (column > 0) {
    out += ';';
    out += std::to_string(column + 1);
  }
  out += 'H';
}

void ScreenPainter::Place(const ScreenPlacement& placement) {
  placement_ = placement;
  // shown_ describes cells at the old position, so nothing in it can be reused.
  Forget();
}

int ScreenPainter::ChangedCells(const CellGrid& next) const {
  int changed = 0;
  for (int row = 0; row < kTextRows; ++row) {
    if (SameRow(shown_[row], next[row])) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      changed += shown_[row][column] == next[row][column] ? 0 : 1;
    }
  }
  return changed;
}

bool ScreenPainter::UpToDate(const CellGrid& next) const {
  // Until a clear, shown_ may equal the frame while the terminal shows something else.
  return cleared_ && std::memcmp(&shown_, &next, sizeof next) == 0;
}

void ScreenPainter::Clear(std::string& out) {
  out += "\x1b[0m\x1b[H\x1b[2J";
  // The reset selects the terminal's default colours, which match no known cell colour.
  pen_.reset();
  cursor_ = std::make_pair(0, 0);
  for (CellRow& row : shown_) row.fill(kBlankTerminalCell);
  cleared_ = true;
}

void ScreenPainter::Scroll(const RowMove& move, std::string& out) {
  const ScrollRegion region = RegionFor(move);
  const int top = placement_.top + region.top, bottom = placement_.top + region.bottom;
  const bool narrow = move.first_column > 0 || move.last_column < kTextColumns - 1;
  // Lines the terminal blanks take the current background: the default's
  // is the one outside the screen.
  out += "\x1b[0m";
  if (narrow) {
    // Mode 69 has to be on first: without it, CSI s does not set margins.
    out += "\x1b[?69h\x1b[";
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
  // Setting margins homes the cursor, and lines are deleted or inserted at the cursor's row, so it
  // goes to the region's top left.
  AppendCursorPosition(out, top, placement_.left + move.first_column);
  out += "\x1b[";
  const int lines = move.shift > 0 ? move.shift : -move.shift;
  if (lines > 1) out += std::to_string(lines);
  // Deleting at the top moves rows up, inserting moves them down: shift 2 gives CSI 2M, shift -1
  // gives CSI L.
  out += move.shift > 0 ? 'M' : 'L';
  // The whole screen again, which homes the cursor.
  out += "\x1b[r";
  if (narrow) out += "\x1b[?69l";
  pen_.reset();
  cursor_ = std::make_pair(0, 0);
  ApplyRowMove(move, shown_);
}

void ScreenPainter::SetPen(const TerminalCell& cell, std::string& out) {
  const bool foreground = !pen_ || pen_->foreground != cell.foreground;
  const bool background = !pen_ || pen_->background != cell.background;
  if (!foreground && !background) return;
  out += "\x1b[";
  if (foreground) AppendColourParameters(out, depth_, cell.foreground, false);
  if (foreground && background) out += ';';
  if (background) AppendColourParameters(out, depth_, cell.background, true);
  out += 'm';
  pen_ = cell;
}

void ScreenPainter::MoveTo(int row, int column, std::string& out) {
  const int terminal_row = placement_.top + row, terminal_column = placement_.left + column;
  if (cursor_ && cursor_->first == terminal_row && cursor_->second == terminal_column) return;
  if (cursor_ && cursor_->first == terminal_row && cursor_->second < terminal_column) {
    const int gap = terminal_column - cursor_->second;
    const int from = cursor_->second - placement_.left;
    // From column 10 to 12, two plain characters beat the four bytes of CSI 2C, provided they
    // already have the pen's colours. After Clear or Scroll the cursor may lie left of the screen,
    // making from negative; the empty pen_ then keeps shown_ from being read there.
    bool rewrite = gap <= kLongestRewrite && pen_;
    for (int c = from; rewrite && c < column; ++c) {
      rewrite = shown_[row][c].foreground == pen_->foreground &&
                shown_[row][c].background == pen_->background;
    }
    if (rewrite) {
      for (int c = from; c < column; ++c) AppendUtf8(out, shown_[row][c].character);
    } else {
      out += "\x1b[";
      if (gap > 1) out += std::to_string(gap);
      out += 'C';
    }
  } else {
    AppendCursorPosition(out, terminal_row, terminal_column);
  }
  cursor_ = std::make_pair(terminal_row, terminal_column);
}

void ScreenPainter::Write(int row, int column, const TerminalCell& cell, std::string& out) {
  MoveTo(row, column, out);
  SetPen(cell, out);
  AppendUtf8(out, cell.character);
  shown_[row][column] = cell;
  const int next_column = placement_.left + column + 1;
  // Without autowrap the cursor stays on the terminal's last column.
  if (next_column < placement_.terminal_columns) {
    cursor_->second = next_column;
  } else {
    // The position is now unknown, so the next MoveTo sends an absolute one.
    cursor_.reset();
  }
}

bool ScreenPainter::Paint(const CellGrid& next, std::string& out) {
  const std::size_t start = out.size();
  if (!cleared_) {
    Clear(out);
  } else if (ChangedCells(next) >= kTextColumns) {
    if (const auto move = FindRowMove(shown_, next, left_right_margins_)) Scroll(*move, out);
  }
  for (int row = 0; row < kTextRows; ++row) {
    if (SameRow(shown_[row], next[row])) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      if (shown_[row][column] == next[row][column]) continue;
      Write(row, column, next[row][column], out);
    }
  }
  return out.size() > start;
}
