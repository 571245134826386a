/*
 * Copies a CellScreen into the bound machine's text memory, each character with the attribute byte
 * after it.
 */
#include "support/cell_screen.h"

#include "support/fake_host.h"

void CellScreen::Poke() const {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const uint16_t at = TextCellOffset(column, row);
      PokeScreenCell(column, row, bytes_[at], bytes_[at + 1]);
    }
  }
}
