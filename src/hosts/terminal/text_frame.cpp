/*
 * Turns character and attribute pairs of text memory into terminal cells. The sixteen attribute
 * colours are looked up once per call, then each selected row is filled cell by cell. A row that
 * is not selected is left as it was, so its cells are right only if the caller keeps the grid
 * between calls.
 */
#include "hosts/terminal/text_frame.h"


namespace {
constexpr uint8_t kBlinkBit = 0x80;
constexpr char32_t kReplacement = U'\uFFFD';
}  // namespace

char32_t Printable(char32_t character) {
  const bool c0 = character < 0x20 || character == 0x7F;
  const bool c1 = character >= 0x80 && character < 0xA0;
  const bool surrogate = character >= 0xD800 && character < 0xE000;
  if (c0 || c1 || surrogate || character > 0x10FFFF) return kReplacement;
  return character;
}

void ComposeTextFrame(const TextFrameInput& input, CellGrid& cells) {
  std::array<TerminalColour, 16> colours;
  for (int index = 0; index < 16; ++index) {
    colours[index] =
        ToTerminalColour(input.depth, DacColour(input.video, input.video.attribute_palette[index]));
  }
  for (int row = 0; row < kTextRows; ++row) {
    if (!input.rows[row]) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(row * kTextColumns + column) * 2;
      // Where the text is too short to hold both bytes of a cell, both read as 0.
      const uint8_t character = at + 1 < input.text.size() ? input.text[at] : 0;
      const uint8_t attribute = at + 1 < input.text.size() ? input.text[at + 1] : 0;
      TerminalCell& cell = cells[row][column];
      cell.character = Printable(input.unicode[character]);
      // Bit 7 is the blink flag, which leaves three bits of background: 0x9E gives background 1
      // and foreground 14, or 1 for both while blink is off.
      cell.background = colours[(attribute >> 4) & 0x07];
      const bool hidden = (attribute & kBlinkBit) != 0 && !input.blink_on;
      cell.foreground = hidden ? cell.background : colours[attribute & 0x0F];
    }
  }
}
