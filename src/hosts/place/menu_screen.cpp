/*
 * Reads the state of the program's menu back from the text screen, since the characters and
 * colours in the cells are all it has to go on. Each query first checks for the menu's frame, then
 * finds bar entries as words and the open list by its side borders. Entries and items are numbered
 * from 1, and an empty result means that the screen does not show what was asked for. The spans
 * must hold the whole 80x25 screen, as cells are read without a length check.
 */
#include "hosts/place/menu_screen.h"

#include <string_view>

#include "pc/pc_facts.h"

namespace menu_screen {
namespace {
// The program's menu colours: a highlighted entry is white on cyan.
constexpr uint8_t kHighlight = 0x3F;
constexpr uint8_t kFrameSide = 0xBA, kFrameCorner = 0xC9;
constexpr int kBarRow = 1;
constexpr int kFirstListRow = 4;
// The article frame: "Title" left of its title.
constexpr int kTitleLabelRow = 2, kTitleLabelColumn = 10;
constexpr std::string_view kTitleLabel = "Title";

uint8_t Char(std::span<const uint8_t> cells, int column, int row) { return cells[TextCellOffset(column, row)]; }
uint8_t Attr(std::span<const uint8_t> cells, int column, int row) {
  return cells[TextCellOffset(column, row) + 1];
}

// The bar entry a column of the bar belongs to: entries are words apart.
std::optional<int> BarEntry(std::span<const uint8_t> cells, int column) {
  // A blank or the frame itself belongs to no entry.
  if (Char(cells, column, kBarRow) == ' ' || Char(cells, column, kBarRow) == kFrameSide) return std::nullopt;
  int entry = 0;
  // Counts the word starts up to the column, a start being a filled cell right after a blank one.
  // With words starting at columns 2 and 8, column 9 has passed two starts and gives 2.
  for (int c = 1; c <= column; ++c) {
    if (Char(cells, c - 1, kBarRow) == ' ' && Char(cells, c, kBarRow) != ' ') ++entry;
  }
  // Text that touches the frame with no blank before it has no start to count, so it is no entry.
  return entry > 0 ? std::optional<int>(entry) : std::nullopt;
}

// The open list: the frame below the bar, from its left side to its right.
struct ListBox {
  int left = 0, right = 0, rows = 0;
};
// Looks only at the first list row for the two sides, then follows the left side down. The height
// is the number of rows in which that side goes on, so a corner or any other character ends the
// list.
std::optional<ListBox> OpenList(std::span<const uint8_t> cells) {
  for (int left = 0; left < kTextColumns; ++left) {
    if (Char(cells, left, kFirstListRow) != kFrameSide) continue;
    int right = left + 1;
    while (right < kTextColumns && Char(cells, right, kFirstListRow) != kFrameSide) ++right;
    // A left side without a right one is no list.
    if (right >= kTextColumns) return std::nullopt;
    int rows = 0;
    while (kFirstListRow + rows < kTextRows && Char(cells, left, kFirstListRow + rows) == kFrameSide) ++rows;
    return ListBox{left, right, rows};
  }
  return std::nullopt;
}
}  // namespace

// Two cells decide: the corner at the top left and the frame's side on the bar row below it.
bool ShowsMenu(std::span<const uint8_t> cells) {
  return Char(cells, 0, 0) == kFrameCorner && Char(cells, 0, kBarRow) == kFrameSide;
}

bool ShowsArticle(std::span<const uint8_t> cells) {
  for (std::size_t i = 0; i < kTitleLabel.size(); ++i) {
    if (Char(cells, kTitleLabelColumn + static_cast<int>(i), kTitleLabelRow) != kTitleLabel[i]) return false;
  }
  return true;
}

std::optional<int> HighlightedSection(std::span<const uint8_t> cells) {
  if (!ShowsMenu(cells)) return std::nullopt;
  // The first highlighted cell from the left decides; column 0 is the frame.
  for (int column = 1; column < kTextColumns; ++column) {
    if (Attr(cells, column, kBarRow) == kHighlight) return BarEntry(cells, column);
  }
  return std::nullopt;
}

std::optional<int> HighlightedItem(std::span<const uint8_t> cells) {
  if (!ShowsMenu(cells)) return std::nullopt;
  const std::optional<ListBox> list = OpenList(cells);
  if (!list) return std::nullopt;
  for (int row = 0; row < list->rows; ++row) {
    // One cell just inside the left side stands for the whole row. A highlight on the list's
    // second row gives 2.
    if (Attr(cells, list->left + 1, kFirstListRow + row) == kHighlight) return row + 1;
  }
  return std::nullopt;
}

std::optional<int> SectionAt(std::span<const uint8_t> cells, int column, int row) {
  // The column is checked before BarEntry reads the cell, so positions off the screen are
  // harmless; column 0 is the frame.
  if (!ShowsMenu(cells) || row != kBarRow || column < 1 || column >= kTextColumns) return std::nullopt;
  return BarEntry(cells, column);
}

std::optional<int> ItemAt(std::span<const uint8_t> cells, int column, int row) {
  if (!ShowsMenu(cells)) return std::nullopt;
  const std::optional<ListBox> list = OpenList(cells);
  // Both sides of the frame are outside the list, so a position on the border picks no item.
  if (!list || column <= list->left || column >= list->right) return std::nullopt;
  if (row < kFirstListRow || row >= kFirstListRow + list->rows) return std::nullopt;
  // The list starts on row 4, so row 6 is item 3.
  return row - kFirstListRow + 1;
}
}  // namespace menu_screen
