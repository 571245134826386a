#pragma once
#include <cstdint>
#include <string_view>

#include "pc/bounded_string.h"

// The flat list of text lines the pull-down menu is built from: a line that
// begins with a backslash names a main pick, the lines after it are its
// items, and a line of exactly two backslashes ends the menu.
constexpr std::size_t kMenuLineLength = 30;
constexpr std::size_t kMenuDefinitionLines = 60;
using MenuLine = BoundedString<kMenuLineLength>;
using MenuDefinition = OneBasedArray<MenuLine, kMenuDefinitionLines>;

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

// The fatal menu errors, numbered 1 to 8: six faults of the definition, a
// bar too wide for the screen and no memory to save the screen in.
constexpr uint8_t kMenuErrorNoMainFirst = 1;
constexpr uint8_t kMenuErrorEmptyTitle = 2;
constexpr uint8_t kMenuErrorTooManyMains = 3;
constexpr uint8_t kMenuErrorTooManyItems = 4;
constexpr uint8_t kMenuErrorNoEnd = 5;
constexpr uint8_t kMenuErrorOneMain = 6;
constexpr uint8_t kMenuErrorBarTooWide = 7;
constexpr uint8_t kMenuErrorNoMemory = 8;

// A fatal menu error is a failure, so the exit code says so.
constexpr uint8_t kMenuErrorExitCode = 1;

// The message of an error number; the words are the original's, spelling included.
std::string_view MenuErrorMessage(uint8_t number);

// Writes an empty line and the message through the console and ends the
// program with exit code 1. Nothing on the screen is put back first.
[[noreturn]] void MenuError(uint8_t number);
// The number of the menu error shown last; 0 for none.
extern uint8_t MenuErrorShown;
