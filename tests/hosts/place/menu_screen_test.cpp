// The menu read off screens made cell by cell in the reader's layout: the
// frame's corner, the bar on row 1, the open list framed from row 4.
#include "hosts/place/menu_screen.h"

#include <gtest/gtest.h>

#include "support/cell_screen.h"

namespace {
constexpr uint8_t kHighlight = 0x3F, kSide = 0xBA, kCorner = 0xC9;
// Editorial at 3, Reader at 14, Writers at 22; the bar's right frame at 30.
constexpr std::string_view kBar = "\xBA  Editorial  Reader  Writers \xBA";
// With no blank between the frame and the first word, that word must not count as a section.
const std::string kAgainstTheFrame = std::string(1, '\xBA') + "Editorial  Reader";

// The defaults highlight Reader, six cells from column 14; a count of 0 highlights nothing.
CellScreen Bar(std::string_view bar = kBar, int highlight_first = 14, int highlight_count = 6) {
  CellScreen cells;
  cells.Put(0, 0, std::string(1, static_cast<char>(kCorner)));
  cells.Put(0, 1, bar);
  cells.Colour(highlight_first, 1, highlight_count, kHighlight);
  return cells;
}

// The list's sides at 11 and 35 from row 4 to `last_row`, its entries
// inside; `highlighted` from 1, 0 for none.
CellScreen WithList(CellScreen cells, int last_row = 8, int highlighted = 2) {
  // Entry n stands on row 3 + n, so the default highlight is on row 5. It fills the 23 columns
  // from 12 to 34, all the cells between the two sides.
  cells.PutDown(11, 4, last_row, kSide).PutDown(35, 4, last_row, kSide);
  for (int row = 4; row <= last_row; ++row) cells.Put(13, row, "Entry " + std::to_string(row - 3));
  if (highlighted > 0) cells.Colour(12, 3 + highlighted, 23, kHighlight);
  return cells;
}

TEST(MenuScreen, ReadsTheHighlightedSectionAndItem) {
  // Each of these screens lacks one part: the frame's corner, the bar's left side, or the list's
  // right side. Without either of the first two it is no menu at all; without the last it is a
  // menu with no list open.
  CellScreen no_corner = WithList(Bar());
  no_corner.Put(0, 0, " ");
  CellScreen no_side = WithList(Bar());
  no_side.Put(0, 1, " ");
  CellScreen one_side = Bar();
  one_side.PutDown(11, 4, 8, kSide);
  struct Case {
    const char* what;
    CellScreen screen;
    bool menu;
    std::optional<int> section, item;
  };
  // Section and item are read apart from each other, so a bar with no highlight still gives the
  // list's item. The item is the highlighted row less 3: the bottom row, 24, is entry 21.
  const Case cases[] = {
      {"the second section's list on its second entry", WithList(Bar()), true, 2, 2},
      {"the first section, the list's last entry", WithList(Bar(kBar, 3, 9), 8, 5), true, 1, 5},
      {"the third section, with no list", Bar(kBar, 22, 7), true, 3, std::nullopt},
      {"a list whose right side is missing", one_side, true, 2, std::nullopt},
      {"a list down to the bottom row", WithList(Bar(), 24, 21), true, 2, 21},
      {"a list with nothing highlighted", WithList(Bar(), 8, 0), true, 2, std::nullopt},
      {"a bar with nothing highlighted", WithList(Bar(kBar, 0, 0)), true, std::nullopt, 2},
      {"text against the bar's frame is no entry", Bar(kAgainstTheFrame, 1, 9), true, std::nullopt,
       std::nullopt},
      {"no corner", no_corner, false, std::nullopt, std::nullopt},
      {"a corner without the bar's side", no_side, false, std::nullopt, std::nullopt},
      {"a blank screen", CellScreen(), false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menu_screen::ShowsMenu(c.screen.Span()), c.menu) << c.what;
    EXPECT_EQ(menu_screen::HighlightedSection(c.screen.Span()), c.section) << c.what;
    EXPECT_EQ(menu_screen::HighlightedItem(c.screen.Span()), c.item) << c.what;
  }
}

TEST(MenuScreen, NamesTheEntryUnderACell) {
  const CellScreen menu = WithList(Bar());
  struct Case {
    const char* what;
    int column, row;
    std::optional<int> section, item;
  };
  // The frame is never part of an entry: the list answers from column 12 to 34 and not at 11 or
  // 35. Any cell between the sides counts, blank or not, so column 34 on row 8 is entry 5. Column
  // 80 is the first past the screen's edge and must not be read as the start of the next row.
  const Case cases[] = {
      {"the first section's first letter", 3, 1, 1, std::nullopt},
      {"the third section's last letter", 28, 1, 3, std::nullopt},
      {"a blank between sections", 12, 1, std::nullopt, std::nullopt},
      {"the bar's left frame", 0, 1, std::nullopt, std::nullopt},
      {"the bar's right frame", 30, 1, std::nullopt, std::nullopt},
      {"right of the screen", 80, 1, std::nullopt, std::nullopt},
      {"the row above the bar", 14, 0, std::nullopt, std::nullopt},
      {"the list's first entry", 13, 4, std::nullopt, 1},
      {"the list's last entry, by its right side", 34, 8, std::nullopt, 5},
      {"the list's left side", 11, 5, std::nullopt, std::nullopt},
      {"the list's right side", 35, 5, std::nullopt, std::nullopt},
      {"above the list", 20, 3, std::nullopt, std::nullopt},
      {"below the list", 20, 9, std::nullopt, std::nullopt},
  };
  // Both questions are asked of each cell, so a cell on the bar must give no item and a cell in
  // the list no section.
  for (const Case& c : cases) {
    EXPECT_EQ(menu_screen::SectionAt(menu.Span(), c.column, c.row), c.section) << c.what;
    EXPECT_EQ(menu_screen::ItemAt(menu.Span(), c.column, c.row), c.item) << c.what;
  }
  // The same cell would be entry 2 with the list open.
  EXPECT_EQ(menu_screen::ItemAt(Bar().Span(), 20, 5), std::nullopt) << "no list open";
  EXPECT_EQ(menu_screen::SectionAt(CellScreen().Span(), 3, 1), std::nullopt) << "no menu";
  EXPECT_EQ(menu_screen::ItemAt(CellScreen().Span(), 20, 5), std::nullopt) << "no menu";
}
}  // namespace
