/*
 * Compares a terminal's screen with a JSON snapshot of the text screen. Each cell's character and
 * attribute are decoded from hex, the attribute is taken through the palette and the DAC to 24-bit
 * colours, and the result is held against the terminal's cell. A second function strips the time
 * from a snapshot so that states can be compared.
 */
#include "platform/hosts/terminal/dump_screen.h"

#include <fstream>

#include "platform/adapter_font.h"
#include "platform/hosts/cp437.h"
#include "platform/vga_palettes.h"
#include "resources/text_font.h"

namespace {
// The index counts bytes, not digits: byte 3 is digits 6 and 7. A string that ends before the byte
// begins makes substr or stoi throw.
uint8_t HexByte(const std::string& hex, std::size_t index) {
  return static_cast<uint8_t>(std::stoi(hex.substr(index * 2, 2), nullptr, 16));
}

Rgb8 DacRgb(const std::string& dac_hex, uint8_t index) {
  // Adding 31 before dividing by 63 rounds to the nearest value: 21 becomes 85, 42 becomes 170 and
  // 63 becomes 255. A value above 63 would overflow the byte.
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

std::string TextDifferences(const VtermScreen::State& screen, const nlohmann::json& snapshot,
                            int left, int top) {
  if (!screen.alternate_screen) return "the terminal is not on its alternate screen";
  const auto& unicode =
      snapshot["font"] == "program" ? TextFontUnicode : kAdapterFontUnicode;
  const std::string dac = snapshot["dac"];
  std::string out;
  int differing = 0;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string chars = snapshot["chars"][row];
    const std::string attrs = snapshot["attrs"][row];
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t code = HexByte(chars, static_cast<std::size_t>(column));
      const uint8_t attribute = HexByte(attrs, static_cast<std::size_t>(column));
      const Rgb8 foreground = DacRgb(dac, kTextAttributePalette[attribute & 0x0F]);
      // Bit 7 means blinking, so only three bits choose the background: attribute 9Eh is colour 14
      // on colour 1, blinking.
      const Rgb8 background = DacRgb(dac, kTextAttributePalette[(attribute >> 4) & 0x07]);
      // This must come before At, which would otherwise be asked for a cell outside the terminal.
      // It also drops the differences gathered so far.
      if (top + row >= screen.rows || left + column >= screen.columns) return "the screen is cut off";
      const VtermScreen::Cell& cell = screen.At(top + row, left + column);
      const bool blinked_off = (attribute & 0x80) && cell.foreground == background;
      // A blank shows no foreground.
      const bool blank = unicode[code] == U' ' || unicode[code] == U'\u00A0';
      if (cell.character == unicode[code] && cell.background == background &&
          (cell.foreground == foreground || blinked_off || blank)) {
        continue;
      }
      // Each difference is counted, but only the first four are described, to keep the message
      // short.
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

nlohmann::json MachineState(const nlohmann::json& snapshot) {
  nlohmann::json state = snapshot;
  // Works on the copy, so the caller's snapshot keeps its time.
  state.erase("t_ms");
  return state;
}
