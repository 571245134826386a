/*
 * Reads the character bytes of the text screen as UTF-8 and leaves the attributes aside. CellsText
 * does the conversion for a span of columns, ScreenTextRows applies it to every full row, and
 * JoinedRows makes one string of the result.
 */
#include "hosts/text/screen_text.h"

#include "formats/cp437.h"
#include "formats/spinner_glyphs.h"

std::string CellsText(const TextScreen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    const uint8_t code = screen.cells[TextCellOffset(column, row)];
    const bool dots = screen.program_font && IsSpinnerCode(code);
    // Must be tested before the table is used, which would turn the spinner's dots into unrelated
    // code page 437 characters.
    AppendUtf8(text, dots ? U' ' : kCp437Unicode[code]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

ScreenLines ScreenTextRows(const TextScreen& screen) {
  ScreenLines rows;
  for (int row = 0; row < kTextRows; ++row) rows[row] = CellsText(screen, row, 0, kTextColumns - 1);
  return rows;
}

std::string JoinedRows(const ScreenLines& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}
