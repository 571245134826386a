/*
 * Looks up the text of a fatal menu error and ends the program after writing it.
 */
#include "menu/menu_errors.h"

#include <array>

#include "platform/console.h"
#include "platform/program_exit.h"

namespace {
constexpr std::array<std::string_view, 8> kMenuErrorMessages = {
    "Menu definiton must start with a Main (\"\\\") description",
    "Main menu definition must be at least 1 character",
    "Too many main menu picks.",
    "Too many sub-menu picks.",
    "No end of menu indicator found",
    "Must be at least two sub-menus",
    "Main menu will not fit in 80 characters",
    "No memory to save screen",
};
// Ties the table to the numbering: the highest number, 8, must equal the entry count, or the build
// fails.
static_assert(kMenuErrorMessages.size() == kMenuErrorNoMemory);
}  // namespace

// Error 1 is entry 0; at() throws for numbers outside the table.
std::string_view MenuErrorMessage(uint8_t number) { return kMenuErrorMessages.at(number - 1); }

void MenuError(uint8_t number) {
  ConsoleWriteLine();
  ConsoleWriteLine(MenuErrorMessage(number));
  HaltProgram(kMenuErrorExitCode);
}
