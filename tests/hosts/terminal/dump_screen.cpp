/*
 * Compares what a terminal shows with JSON snapshots of the emulated text screen. A snapshot holds
 * its rows as hex strings, two digits per cell, one set for character codes and one for
 * attributes. Codes become Unicode through the map of the snapshot's font; attributes become RGB
 * through the palette and then the DAC values. TextDifferences checks characters and colours,
 * while PaneShows checks characters alone and skips the cells that AnimatedCells found to differ
 * between two snapshots.
 */
#include "hosts/terminal/dump_screen.h"

#include <algorithm>
#include <fstream>

#include "pc/adapter_font.h"
#include "formats/cp437.h"
#include "program/menu/menu_layout.h"
#include "pc/vga_palettes.h"
#include "program/resources/text_font.h"

namespace {
// The index counts bytes, not digits: index 3 reads digits 6 and 7. An index past the end, or text
// that does not start as a hex number, throws.
uint8_t HexByte(const std::string& hex, std::size_t index) {
  return static_cast<uint8_t>(std::stoi(hex.substr(index * 2, 2), nullptr, 16));
}

Rgb8 DacRgb(const std::string& dac_hex, uint8_t index) {
  // Widens a 6-bit DAC value to 8 bits, rounded to the nearest: 63 gives 255, and 32 gives 8191 /
  // 63 = 130.
  auto widen = [](uint8_t value) { return static_cast<uint8_t>((value * 255 + 31) / 63); };
  return {widen(HexByte(dac_hex, index * 3u)), widen(HexByte(dac_hex, index * 3u + 1)),
          widen(HexByte(dac_hex, index * 3u + 2))};
}

std::string Utf8(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return text;
}

std::string ColourText(Rgb8 colour) {
  return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue);
}
}  // namespace

// Gives an empty string when all cells match, otherwise a text for the failure message. The left
// and top arguments place the 80x25 screen within a larger terminal.
std::string TextDifferences(const VtermScreen::State& screen, const nlohmann::json& snapshot,
                            int left, int top, bool spinner_may_turn) {
  if (!screen.alternate_screen) return "the terminal is not on its alternate screen";
  const auto& unicode =
      snapshot["font"] == "program" ? TextFontUnicode : kAdapterFontUnicode;
  const std::string dac = snapshot["dac"];
  const Rgb8 spinner_foreground = DacRgb(dac, kTextAttributePalette[kSpinnerFore]);
  const Rgb8 spinner_background = DacRgb(dac, kTextAttributePalette[kSpinnerBack]);
  // Any phase of the spinner counts, but only in the spinner's own two colours.
  auto shows_spinner = [&](const VtermScreen::Cell& cell) {
    if (cell.foreground != spinner_foreground || cell.background != spinner_background) return false;
    for (int code = kSpinnerFirstCode; code <= kSpinnerLastCode; ++code) {
      if (cell.character == unicode[code]) return true;
    }
    return false;
  };
  std::string out;
  int differing = 0;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string chars = snapshot["chars"][row];
    const std::string attrs = snapshot["attrs"][row];
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t code = HexByte(chars, static_cast<std::size_t>(column));
      const uint8_t attribute = HexByte(attrs, static_cast<std::size_t>(column));
      const Rgb8 foreground = DacRgb(dac, kTextAttributePalette[attribute & 0x0F]);
      // Bit 7 is the blink flag, not part of the background: 0x9E is colour 14 on colour 1,
      // blinking.
      const Rgb8 background = DacRgb(dac, kTextAttributePalette[(attribute >> 4) & 0x07]);
      // Checked before At, so a terminal that is too small gives a message instead of a read
      // outside its cells.
      if (top + row >= screen.rows || left + column >= screen.columns) return "the screen is cut off";
      const VtermScreen::Cell& cell = screen.At(top + row, left + column);
      // A blinking cell caught in its off phase is drawn in its background colour, so it counts as
      // a match.
      const bool blinked_off = (attribute & 0x80) && cell.foreground == background;
      // A blank shows no foreground.
      const bool blank = unicode[code] == U' ' || unicode[code] == U'\u00A0';
      if (cell.character == unicode[code] && cell.background == background &&
          (cell.foreground == foreground || blinked_off || blank)) {
        continue;
      }
      if (spinner_may_turn && shows_spinner(cell)) continue;
      // Every difference is counted but only the first four are described, which keeps the message
      // short when the whole screen is wrong.
      if (++differing <= 4) {
        out += "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
               ": shows '" + Utf8(cell.character) + "' " + ColourText(cell.foreground) + " on " +
               ColourText(cell.background) + ", wanted '" + Utf8(unicode[code]) + "' " +
               ColourText(foreground) + " on " + ColourText(background) + "; ";
      }
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " cells differ: " + out;
}

// Drops the time stamp, so that snapshots taken at different moments can be compared for equality.
nlohmann::json MachineState(const nlohmann::json& snapshot) {
  nlohmann::json state = snapshot;
  state.erase("t_ms");
  return state;
}

// The text rows of a snapshot as a terminal shows them: through the font's map.
std::vector<std::u32string> ShownRows(const nlohmann::json& snapshot) {
  const auto& unicode = snapshot["font"] == "program" ? TextFontUnicode : kAdapterFontUnicode;
  std::vector<std::u32string> rows;
  for (const auto& row : snapshot["chars"]) {
    const std::string hex = row;
    std::u32string text;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
      text += unicode[std::stoi(hex.substr(at, 2), nullptr, 16)];
    }
    rows.push_back(text);
  }
  return rows;
}

std::u32string DecodeUtf8(const std::string& utf8) {
  std::u32string text;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. E2 96
    // 88 starts as 2, becomes 0x96 and ends as 0x2588. A sequence cut off by the end of the text
    // yields the bits read so far.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int i = 1; i < length && at + i < utf8.size(); ++i) c = (c << 6) | (utf8[at + i] & 0x3F);
    text += c;
    at += static_cast<std::size_t>(length);
  }
  return text;
}

// The pane matches the snapshot in every cell that does not change with time.
bool PaneShows(const std::vector<std::string>& pane, const nlohmann::json& snapshot,
               const std::vector<std::u32string>& animated_mask, char32_t (*shown_as)(char32_t)) {
  std::vector<std::u32string> want = ShownRows(snapshot);
  // Lets a caller map the wanted characters to what its terminal draws for them; null compares
  // them as they are.
  if (shown_as != nullptr) {
    for (std::u32string& row : want) std::transform(row.begin(), row.end(), row.begin(), shown_as);
  }
  for (int row = 0; row < 25; ++row) {
    // Missing rows and short ones are filled with blanks, so a pane text without its trailing
    // spaces still matches.
    std::u32string have = row < static_cast<int>(pane.size()) ? DecodeUtf8(pane[row]) : U"";
    have.resize(80, U' ');
    for (int column = 0; column < 80; ++column) {
      if (animated_mask[row][column] != U' ') continue;
      if (have[column] != want[row][column]) return false;
    }
  }
  return true;
}

// Cells that differ between two snapshots of the same state taken at
// different times: what the program animates.
std::vector<std::u32string> AnimatedCells(const nlohmann::json& a, const nlohmann::json& b) {
  const auto rows_a = ShownRows(a), rows_b = ShownRows(b);
  // A blank marks a steady cell and an x one that changed. Something animated that looks the same
  // in both snapshots stays unmarked, so the two must be taken far enough apart.
  std::vector<std::u32string> mask(25, std::u32string(80, U' '));
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      if (rows_a[row][column] != rows_b[row][column]) mask[row][column] = U'x';
    }
  }
  return mask;
}
