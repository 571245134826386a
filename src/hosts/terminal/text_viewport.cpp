#include "hosts/terminal/text_viewport.h"

#include <algorithm>

int FollowTextViewport(int first_row, int shown_rows, const TextRows& changed, std::optional<int> cursor_row) {
  if (shown_rows >= kTextRows) return 0;
  const int last_first = kTextRows - shown_rows;
  int top = kTextRows, bottom = -1;
  for (int row = 0; row < kTextRows; ++row) {
    if (!changed[row]) continue;
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
  if (bottom >= 0 && bottom - top + 1 > shown_rows) {
    // More changed than shows at once: a new screen, seen from its middle.
    first_row = last_first / 2;
    top = kTextRows;
    bottom = -1;
  }
  if (cursor_row) {
    top = std::min(top, *cursor_row);
    bottom = std::max(bottom, *cursor_row);
  }
  if (bottom >= 0) {
    // The least move that shows rows top to bottom (the top where they cannot all show).
    first_row = std::min(std::max(first_row, bottom - shown_rows + 1), top);
  }
  return std::clamp(first_row, 0, last_first);
}
