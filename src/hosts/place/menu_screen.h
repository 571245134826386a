#pragma once
#include <cstdint>
#include <optional>
#include <span>

// What the screen shows of the reader's menu, read from the text cells as
// a person reads it: the bar's entries, the open list, the highlighted
// entry of each (numbered from 1 as the menu numbers them).
namespace menu_screen {
bool ShowsMenu(std::span<const uint8_t> cells);
bool ShowsArticle(std::span<const uint8_t> cells);
std::optional<int> HighlightedSection(std::span<const uint8_t> cells);
std::optional<int> HighlightedItem(std::span<const uint8_t> cells);
// The bar entry, or the list entry, under a cell; none elsewhere.
std::optional<int> SectionAt(std::span<const uint8_t> cells, int column, int row);
std::optional<int> ItemAt(std::span<const uint8_t> cells, int column, int row);
}  // namespace menu_screen
