#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <type_traits>

#include "hosts/terminal/terminal_colour.h"
#include "pc/video_state.h"

// One cell of the 80x25 screen as the terminal is to show it.
struct TerminalCell {
  char32_t character = U' ';
  TerminalColour foreground = 0;
  TerminalColour background = 0;
  bool operator==(const TerminalCell&) const = default;
};
// Rows of cells compare as bytes.
static_assert(std::has_unique_object_representations_v<TerminalCell>);

// What a terminal leaves where it clears or scrolls in blank lines after
// an SGR reset: its own default colours, which no VGA colour is.
constexpr TerminalColour kTerminalDefaultColour = 0xFF000000;
constexpr TerminalCell kBlankTerminalCell{U' ', kTerminalDefaultColour, kTerminalDefaultColour};

using CellRow = std::array<TerminalCell, kTextColumns>;
using CellGrid = std::array<CellRow, kTextRows>;
// Rows of the text screen, bit n for row n.
using TextRows = std::bitset<kTextRows>;
constexpr TextRows kAllTextRows{(1ull << kTextRows) - 1};

struct TextFrameInput {
  const VideoState& video;
  std::span<const uint8_t> text;  // 80x25 cells of character, attribute
  const std::array<char32_t, 256>& unicode;  // the loaded font's shapes
  bool blink_on = true;
  ColourDepth depth = ColourDepth::Direct24;
  TextRows rows = kAllTextRows;  // those composed; the others keep their cells
};

// The cells the text screen shows now: each character through the font's
// Unicode map, each colour through the attribute palette and the DAC, a
// blinking character in its background colour while blink is off.
void ComposeTextFrame(const TextFrameInput& input, CellGrid& cells);

// A character a terminal will draw and never act on: controls become a
// replacement character.
char32_t Printable(char32_t character);
