/*
 * Builds definitions and a known screen for the menu tests, and the fixture that runs them. Start
 * fills text memory with a pattern computed from column and row, so CellIsPattern can tell an
 * untouched or restored cell without a saved copy.
 */
#include "program/menu/menu_test_support.h"

#include "program/menu/menu_settings.h"
#include "pc/console.h"
#include "pc/memory.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"

MenuDefinition MakeDefinition(std::initializer_list<std::string_view> lines) {
  MenuDefinition definition;
  std::size_t element = 1;
  for (std::string_view line : lines) definition[element++] = MenuLine(line);
  return definition;
}

uint8_t PatternChar(int column, int row) { return static_cast<uint8_t>('a' + (column + row) % 26); }
uint8_t PatternAttr(int column, int row) {
  return static_cast<uint8_t>(0x40 + (column * 3 + row) % 64);
}

void FillScreenPattern(Machine& machine) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const uint32_t at =
          LinearAddress(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2));
      (*machine.memory)[at] = PatternChar(column, row);
      (*machine.memory)[at + 1] = PatternAttr(column, row);
    }
  }
}

bool CellIsPattern(const Machine& machine, int column, int row) {
  return ScreenChar(machine, column, row) == PatternChar(column, row) &&
         ScreenAttr(machine, column, row) == PatternAttr(column, row);
}

std::vector<uint8_t> TextScreenBytes(const Machine& machine) {
  const uint32_t start = LinearAddress(0xB800, 0);
  return {machine.memory->begin() + start, machine.memory->begin() + start + 4000};
}

MenuTest::MenuTest() {
  // Set before SetMenuDefaults, which picks its colours by this segment.
  ScreenSegment = 0xB800;
  MousePresent = false;
  SetMenuDefaults();
}

void MenuTest::Start(std::string_view script, bool mouse) {
  // Destroys the old machine before the new one is built; assigning alone would destroy it last,
  // after the new one had been set up.
  test_.reset();
  test_ = std::make_unique<TestMachine>(mouse, script);
  StartConsole();
  FillScreenPattern(test_->machine);
}
