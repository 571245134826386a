#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/display/dac_colour.h"

// How many colours the terminal shows, and how a VGA colour is written to it.
enum class ColourDepth : uint8_t { Ansi16, Indexed256, Direct24 };

// From the environment a terminal sets: COLORTERM, then TERM.
ColourDepth DetectColourDepth(std::string_view colorterm, std::string_view term);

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
