#pragma once
#include <cstdint>
#include <string_view>

#include "menu/menu_definition.h"

constexpr std::size_t kMainPickSlots = 8;
constexpr std::size_t kItemsPerMainPick = 10;
constexpr char kMainLineMark = '\\';
constexpr std::string_view kEndLine = "\\\\";

// One main pick of the bar with the items of its drop-down list.
struct MainPickEntry {
  MenuLine Title;
  OneBasedArray<MenuLine, kItemsPerMainPick> Items;
  uint8_t ItemCount = 0;
  uint8_t ItemWidth = 0;  // the longest item's length
  uint8_t LastItem = 0;   // highlighted when its box was last closed
};

// The definition as one menu call sees it: eight slots, of which the end
// line takes the one after the last main pick.
struct ParsedMenu {
  OneBasedArray<MainPickEntry, kMainPickSlots> Slots;
  uint8_t MainCount = 0;
};

// Fills the slots and MainCount from the definition; a faulty definition
// ends the program with its menu error, the first fault in the list deciding.
void ParseMenuDefinition(const MenuDefinition& definition, ParsedMenu& menu);

// The first capital letter A-Z of a text and its position from 1; a space
// and position 0 when there is none.
char FindHotKey(std::string_view text, uint8_t& position);
