/*
 * Turns the flat list of definition lines into main picks with their items, in one pass that ends
 * the program at the first fault. A pick's item count and width gather in the scan and reach its
 * slot only when the next backslash line, or the end line, arrives. MenuError does not return, so
 * the code after each check can rely on it having passed.
 */
#include "program/menu/menu_definition.h"

#include <array>

#include "pc/console.h"
#include "pc/program_exit.h"

namespace {
constexpr auto kMenuErrorMessages = std::to_array<std::string_view>({
    "Menu definiton must start with a Main (\"\\\") description",
    "Main menu definition must be at least 1 character",
    "Too many main menu picks.",
    "Too many sub-menu picks.",
    "No end of menu indicator found",
    "Must be at least two sub-menus",
    "Main menu will not fit in 80 characters",
    "No memory to save screen",
});
static_assert(kMenuErrorMessages.size() == kMenuErrorNoMemory);

// What the scan carries from one element to the next.
struct ParseScan {
  std::size_t Slot = 0;
  uint8_t ItemCount = 0;
  uint8_t ItemWidth = 0;
  bool Stop = false;
};

void TakeMainLine(const MenuLine& line, ParsedMenu& menu, ParseScan& scan) {
  if (scan.Slot != 0) {
    menu.Slots[scan.Slot].ItemCount = scan.ItemCount;
    menu.Slots[scan.Slot].ItemWidth = scan.ItemWidth;
  }
  if (line.Length < 2) MenuError(kMenuErrorEmptyTitle);
  if (line == kEndLine) {
    // Slot still names the last main pick here, before the end line moves it on: two picks give
    // MainCount 2 and leave the end line in slot 3.
    menu.MainCount = static_cast<uint8_t>(scan.Slot);
    scan.Stop = true;
  }
  // The end line of a menu with eight main picks would need slot 9, so seven is the most that
  // passes.
  ++scan.Slot;
  // Also for the end line: it needs a slot of its own.
  if (scan.Slot > kMainPickSlots) MenuError(kMenuErrorTooManyMains);
  menu.Slots[scan.Slot].Title = MenuLine(line.View().substr(1));
  scan.ItemCount = 0;
  scan.ItemWidth = 0;
}

void TakeItemLine(const MenuLine& line, ParsedMenu& menu, ParseScan& scan) {
  ++scan.ItemCount;
  if (scan.ItemCount > kItemsPerMainPick) MenuError(kMenuErrorTooManyItems);
  menu.Slots[scan.Slot].Items[scan.ItemCount] = line;
  if (line.Length > scan.ItemWidth) scan.ItemWidth = line.Length;
}
}  // namespace

void ParseMenuDefinition(const MenuDefinition& definition, ParsedMenu& menu) {
  menu = ParsedMenu{};
  if (definition[1].Length == 0 || definition[1].At(1) != kMainLineMark) {
    MenuError(kMenuErrorNoMainFirst);
  }
  ParseScan scan;
  for (std::size_t element = 1; element <= kMenuDefinitionLines && !scan.Stop; ++element) {
    const MenuLine& line = definition[element];
    if (line.Length == 0) continue;
    if (line.At(1) == kMainLineMark) {
      TakeMainLine(line, menu, scan);
    } else {
      TakeItemLine(line, menu, scan);
    }
  }
  // MainCount is still 0 when no end line was found, and also when the end line is the first one.
  if (menu.MainCount == 0) MenuError(kMenuErrorNoEnd);
  if (menu.MainCount < 2) MenuError(kMenuErrorOneMain);
}

std::string_view MenuErrorMessage(uint8_t number) { return kMenuErrorMessages.at(number - 1); }

uint8_t MenuErrorShown = 0;

void MenuError(uint8_t number) {
  MenuErrorShown = number;
  ConsoleWriteLine();
  ConsoleWriteLine(MenuErrorMessage(number));
  HaltProgram(kMenuErrorExitCode);
}
