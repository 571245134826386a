#pragma once
#include <optional>

#include "hosts/terminal/text_frame.h"

// Rows of the screen that moved up or down together, as the viewer's
// scrolling moves them: the terminal can move them itself with a scroll
// region and delete or insert line, which costs a few bytes instead of
// rewriting every cell. Where the terminal has left and right margins, the
// region is only as wide as the columns that moved.
struct RowMove {
  int first_row = 0;  // the moved rows in the new frame, 0-based, inclusive
  int last_row = 0;
  int shift = 0;      // > 0: they came up from `shift` rows lower; < 0: down
  int first_column = 0;
  int last_column = kTextColumns - 1;
  bool operator==(const RowMove&) const = default;
};

// The move that saves the most cells still to be written, if it saves enough
// to be worth its control sequences.
std::optional<RowMove> FindRowMove(const CellGrid& shown, const CellGrid& next,
                                   bool narrower_than_the_screen);

// The rows of the scroll region that does the move, and which of them the
// terminal leaves blank within the move's columns.
struct ScrollRegion {
  int top = 0, bottom = 0;
  int blank_first = 0, blank_last = 0;
};
ScrollRegion RegionFor(const RowMove& move);

// The shown cells as the move leaves them: what the terminal blanks is
// `blank`, by default a space in its default colours.
void ApplyRowMove(const RowMove& move, CellGrid& shown,
                  const TerminalCell& blank = kBlankTerminalCell);
