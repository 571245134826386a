#pragma once
#include <array>
#include <optional>

#include "platform/hosts/terminal/text_frame.h"

// Rows of the screen that moved up or down together, as the viewer's
// scrolling moves them: the terminal can move them itself with a scroll
// region and delete or insert line, which costs a few bytes instead of
// rewriting every cell.
struct RowMove {
  int first_row = 0;  // the moved rows in the new frame, 0-based, inclusive
  int last_row = 0;
  int shift = 0;      // > 0: they came up from `shift` rows lower; < 0: down
  bool operator==(const RowMove&) const = default;
};

// The move that saves the most cells still to be written, if it saves enough
// to be worth its control sequences. Rows not known to be on the terminal
// match nothing.
std::optional<RowMove> FindRowMove(const CellGrid& shown, const std::array<bool, kTextRows>& known,
                                   const CellGrid& next);

// The rows of the scroll region that does the move, and which rows of it the
// terminal leaves blank.
struct ScrollRegion {
  int top = 0, bottom = 0;
  int blank_first = 0, blank_last = 0;
};
ScrollRegion RegionFor(const RowMove& move);

// The shown cells as the move leaves them; the blanked rows become unknown.
void ApplyRowMove(const RowMove& move, CellGrid& shown, std::array<bool, kTextRows>& known);
