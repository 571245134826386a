/*
 * Turns text cells into UTF-8 lines, with trailing spaces trimmed and blank rows at the bottom
 * dropped.
 */
#include "hosts/display/final_screen.h"

#include <array>

#include "formats/cp437.h"
#include "pc/machine.h"
#include "pc/video_mode.h"

std::string TextRowUtf8(std::span<const uint8_t> cells, int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    AppendUtf8(text, kCp437Unicode[cells[TextCellOffset(column, row)]]);
  }
  return text;
}

std::string FinalScreenText(const Machine& machine) {
  const auto cells = TextCells(machine);
  std::array<std::string, kTextRows> rows;
  // Stays -1 when the screen is blank, which gives an empty string; text in rows 0 and 2 gives
  // three lines, the middle one empty.
  int last = -1;
  for (int row = 0; row < kTextRows; ++row) {
    std::string text = TextRowUtf8(cells, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) last = row;
    rows[row] = std::move(text);
  }
  std::string out;
  for (int row = 0; row <= last; ++row) out += rows[row] + "\n";
  return out;
}
