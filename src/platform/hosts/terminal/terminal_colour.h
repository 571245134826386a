#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// How many colours the terminal shows, and how a VGA colour is written to it.
enum class ColourDepth : uint8_t { Ansi16, Indexed256, Direct24 };

// From the environment a terminal sets: COLORTERM, then TERM.
ColourDepth DetectColourDepth(std::string_view colorterm, std::string_view term);

struct Rgb8 {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb8&) const = default;
};

// A colour as the terminal is told it: 0xRRGGBB in 24-bit, else the palette
// index (0-15 in VGA order for 16 colours, 16-255 of the xterm palette).
using TerminalColour = uint32_t;
TerminalColour ToTerminalColour(ColourDepth depth, Rgb8 colour);

// The 16 text colours as a VGA shows them by default, in BIOS order.
extern const std::array<Rgb8, 16> kVgaTextColours;

// The SGR parameters for a foreground or background colour, without CSI or
// the final 'm'.
void AppendColourParameters(std::string& out, ColourDepth depth, TerminalColour colour,
                            bool background);
