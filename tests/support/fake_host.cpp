/*
 * Reads and writes cells of colour text memory for tests. The Screen functions read a given
 * machine and count columns and rows from 1; PokeScreenCell takes no machine and counts from 0.
 */
#include "support/fake_host.h"

#include "pc/memory.h"
#include "pc/pc_facts.h"

uint8_t ScreenChar(const Machine& machine, int column, int row) {
  return (*machine.memory)[LinearAddress(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2))];
}

uint8_t ScreenAttr(const Machine& machine, int column, int row) {
  return (*machine.memory)[LinearAddress(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2 + 1))];
}

std::string ScreenText(const Machine& machine, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Cells are numbered through the whole screen, so text running past column 80 goes on at
    // column 1 of the next row.
    const int cell = (row - 1) * 80 + column - 1 + i;
    text += static_cast<char>(ScreenChar(machine, cell % 80 + 1, cell / 80 + 1));
  }
  return text;
}

void PokeScreenCell(int column, int row, uint8_t character) {
  PokeByte(kColourTextSegment, TextCellOffset(column, row), character);
}

void PokeScreenCell(int column, int row, uint8_t character, uint8_t attribute) {
  PokeScreenCell(column, row, character);
  PokeByte(kColourTextSegment, static_cast<uint16_t>(TextCellOffset(column, row) + 1), attribute);
}
