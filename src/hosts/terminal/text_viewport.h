#pragma once
#include <optional>

#include "hosts/terminal/text_frame.h"

// A terminal of fewer rows than the 80x25 screen (80x24 is a common
// default, tmux in it gives 80x23) shows a band of the screen's rows. The
// band follows what matters: what the program last changed (the menu's
// highlighted entry and its spinners, an article's text as it scrolls) and
// the cursor; a whole new screen shows its middle rows, which hold all of an
// article's text window.
constexpr int kFewestTextRows = 22;

// The first row the band shows next, moved as little as it must from
// `first_row` for the changed rows and the cursor to show; 0 where the
// terminal shows the whole screen.
int FollowTextViewport(int first_row, int shown_rows, const TextRows& changed, std::optional<int> cursor_row);
