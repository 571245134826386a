/*
 * Checks FollowTextViewport, which picks the first row of the band to show when a terminal has
 * fewer rows than the text screen. It is given the present first row, the band's height, the rows
 * that changed and perhaps a cursor row, and its result is the first row for the next call.
 */
#include "hosts/terminal/text_viewport.h"

#include <gtest/gtest.h>

namespace {

TextRows Rows(int first, int last) {
  TextRows rows;
  for (int row = first; row <= last; ++row) rows.set(row);
  return rows;
}

TEST(TextViewport, TheBandFollowsWhatChangedAndTheCursorMovingAsLittleAsItMust) {
  struct Case {
    const char* what;
    int first_row, shown_rows;
    TextRows changed;
    std::optional<int> cursor;
    int expected;
  };
  // With 22 rows shown, 3 of the 25 are left over, so the middle starts at 3 / 2 = 1. To reach row
  // 24 the band starts at 24 - 22 + 1 = 3. Rows 2 to 23 are exactly 22 rows, so they fit from row
  // 2.
  const Case cases[] = {
      {"the whole screen shows", 2, 25, Rows(0, 24), 3, 0},
      {"a new screen: its middle, at 22 rows", 0, 22, kAllTextRows, std::nullopt, 1},
      {"a new screen: its middle, at 23 rows", 2, 23, kAllTextRows, std::nullopt, 1},
      {"a new screen: its middle, at 24 rows", 1, 24, kAllTextRows, std::nullopt, 0},
      {"a new screen with the cursor at its foot", 0, 22, kAllTextRows, 24, 3},
      {"nothing changed: the band stays", 2, 22, {}, std::nullopt, 2},
      {"what changed shows already", 1, 22, Rows(6, 22), std::nullopt, 1},
      {"the highlighted entry at the top", 3, 22, Rows(1, 1), std::nullopt, 1},
      {"a change at the foot", 0, 23, Rows(24, 24), std::nullopt, 2},
      {"the cursor below the band", 0, 24, Rows(3, 3), 24, 1},
      {"the cursor above it", 3, 22, {}, 0, 0},
      {"a change of many rows", 0, 22, Rows(2, 23), std::nullopt, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FollowTextViewport(c.first_row, c.shown_rows, c.changed, c.cursor), c.expected) << c.what;
  }
}

// Every row of an article's text window (rows 6 to 22) shows on a new
// article screen and as its text scrolls, at every height from 22 rows on.
TEST(TextViewport, AnArticlesTextWindowShowsWhole) {
  for (int shown = kFewestTextRows; shown < kTextRows; ++shown) {
    SCOPED_TRACE(shown);
    int first = FollowTextViewport(0, shown, kAllTextRows, std::nullopt);
    EXPECT_LE(first, 6);
    EXPECT_GE(first + shown - 1, 22);
    // The first result goes back in, as while scrolling: the band must not drift off the window.
    first = FollowTextViewport(first, shown, Rows(6, 22), std::nullopt);
    EXPECT_LE(first, 6);
    EXPECT_GE(first + shown - 1, 22);
  }
}

}  // namespace
