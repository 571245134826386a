/*
 * Turns the text screen's character codes into one UTF-8 string per row, without trailing spaces,
 * and joins such rows into a single text.
 */
#include "platform/hosts/text/screen_text.h"

#include "platform/hosts/cp437.h"

namespace {
// The glyphs of the program's font that draw the menu's spinner.
constexpr uint8_t kSpinnerDotsFirst = 150, kSpinnerDotsLast = 163;
}  // namespace

ScreenLines ScreenTextRows(const TextScreen& screen) {
  ScreenLines rows;
  for (int row = 0; row < kTextRows; ++row) {
    std::string& text = rows[row];
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t code = screen.cells[TextCellOffset(column, row)];
      // With another font, codes 150 to 163 keep their CP437 characters.
      const bool dots = screen.program_font && code >= kSpinnerDotsFirst && code <= kSpinnerDotsLast;
      AppendUtf8(text, dots ? U' ' : kCp437Unicode[code]);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return rows;
}

std::string JoinedRows(const ScreenLines& rows) {
  std::string text;
  // An empty row still adds its newline, so lines keep their screen row.
  for (const std::string& row : rows) text += row + "\n";
  return text;
}
