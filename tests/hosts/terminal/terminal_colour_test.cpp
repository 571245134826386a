/*
 * Checks the three steps from an RGB colour to the bytes a terminal gets: picking a colour depth
 * from two environment strings, turning the colour into that depth's number, and writing the
 * number as SGR parameters. A TerminalColour means something only together with its depth, packed
 * RGB in one and a palette index in the others, so both conversion calls must be given the same
 * depth.
 */
#include "hosts/terminal/terminal_colour.h"

#include <gtest/gtest.h>

namespace {
struct DepthCase {
  std::string_view colorterm, term;
  ColourDepth depth;
};

class ColourDepths : public testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepths, FollowTheEnvironment) {
  EXPECT_EQ(DetectColourDepth(GetParam().colorterm, GetParam().term), GetParam().depth);
}

// An empty colorterm leaves the decision to term, while "24bit" with a plain "xterm" shows
// colorterm deciding alone. Names that promise nothing, and no name at all, fall to 16 colours.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourDepths,
    testing::Values(DepthCase{"truecolor", "xterm-256color", ColourDepth::Direct24},
                    DepthCase{"24bit", "xterm", ColourDepth::Direct24},
                    DepthCase{"", "xterm-direct", ColourDepth::Direct24},
                    DepthCase{"", "xterm-256color", ColourDepth::Indexed256},
                    DepthCase{"", "tmux-256color", ColourDepth::Indexed256},
                    DepthCase{"", "screen", ColourDepth::Ansi16},
                    DepthCase{"", "linux", ColourDepth::Ansi16},
                    DepthCase{"", "", ColourDepth::Ansi16}));

TEST(TerminalColour, TrueColourKeepsTheExactColour) {
  EXPECT_EQ(ToTerminalColour(ColourDepth::Direct24, {170, 85, 0}), 0xAA5500u);
  std::string parameters;
  AppendColourParameters(parameters, ColourDepth::Direct24, 0xAA5500u, false);
  EXPECT_EQ(parameters, "38;2;170;85;0");
  // Emptied so that the next comparison sees the background's parameters alone.
  parameters.clear();
  AppendColourParameters(parameters, ColourDepth::Direct24, 0x010203u, true);
  EXPECT_EQ(parameters, "48;2;1;2;3");
}

struct NearestCase {
  Rgb8 colour;
  TerminalColour index;
};

class Nearest256 : public testing::TestWithParam<NearestCase> {};

TEST_P(Nearest256, IsTheClosestOfTheCubeAndTheGreys) {
  EXPECT_EQ(ToTerminalColour(ColourDepth::Indexed256, GetParam().colour), GetParam().index);
}

// Cube entries are 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215, 255: {170, 85, 0} is
// nearest to 175, 95, 0, so 16 + 108 + 6 = 130. Greys are 8 + 10n from index 232: 85 is nearer to
// 88 (240) than to the cube's 95.
INSTANTIATE_TEST_SUITE_P(Table, Nearest256,
                         testing::Values(NearestCase{{0, 0, 0}, 16}, NearestCase{{255, 255, 255}, 231},
                                         NearestCase{{255, 0, 0}, 196}, NearestCase{{0, 0, 170}, 19},
                                         NearestCase{{128, 128, 128}, 244},
                                         NearestCase{{85, 85, 85}, 240},
                                         NearestCase{{170, 85, 0}, 130}));

// In 16 colours each VGA text colour is itself, and the BIOS order (blue
// first) becomes the ANSI order (red first).
TEST(TerminalColour, SixteenColoursSwapRedAndBlue) {
  for (int index = 0; index < 16; ++index) {
    EXPECT_EQ(ToTerminalColour(ColourDepth::Ansi16, kVgaTextColours[index]),
              static_cast<TerminalColour>(index));
  }
  struct Sgr {
    TerminalColour colour;
    bool background;
    std::string_view parameters;
  };
  // Swapping bits 0 and 2 gives the ANSI number: 6 (110) becomes 3 (011), hence 43 as a
  // background. Colours from 8 up use the bases 90 and 100, so 12 becomes 101.
  for (const Sgr& entry : {Sgr{1, false, "34"}, Sgr{4, false, "31"}, Sgr{6, true, "43"},
                           Sgr{9, false, "94"}, Sgr{12, true, "101"}, Sgr{15, false, "97"},
                           Sgr{0, true, "40"}}) {
    std::string parameters;
    AppendColourParameters(parameters, ColourDepth::Ansi16, entry.colour, entry.background);
    EXPECT_EQ(parameters, entry.parameters) << entry.colour;
  }
}

TEST(TerminalColour, SixteenColoursTakeTheNearestForAFadedColour) {
  EXPECT_EQ(ToTerminalColour(ColourDepth::Ansi16, {20, 20, 20}), 0u);
  EXPECT_EQ(ToTerminalColour(ColourDepth::Ansi16, {240, 240, 250}), 15u);
  EXPECT_EQ(ToTerminalColour(ColourDepth::Ansi16, {150, 10, 10}), 4u);
}
}  // namespace
