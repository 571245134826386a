#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "pc/pc_facts.h"

// The text screen as text, for people who cannot see the pixels: what a
// screen reader reads, what the copy chords put on the clipboard.
struct TextScreen {
  std::span<const uint8_t> cells;  // 80x25 of character, attribute
  bool program_font = false;       // the program's font is loaded: codes 150-163 are its spinner's dots
};

using ScreenLines = std::array<std::string, kTextRows>;

// Each row in Unicode through code page 437, as the dump's text gives it,
// the blanks at its end dropped; the spinner's dots read as blanks.
ScreenLines ScreenTextRows(const TextScreen& screen);
// The rows as 25 lines of UTF-8, each ended by a line end.
std::string JoinedRows(const ScreenLines& rows);
// Columns first to last (0-based) of a row in Unicode, the blanks at its
// end dropped.
std::string CellsText(const TextScreen& screen, int row, int first, int last);

// Where the article viewer shows its parts, 0-based.
constexpr int kHeaderLabelEnd = 14, kHeaderFirst = 18, kHeaderLast = 55, kTitleRow = 2;
constexpr int kWindowTop = 6, kWindowRows = 17, kWindowFirst = 8, kWindowLast = 71;
