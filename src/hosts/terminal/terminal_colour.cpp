/*
 * Turns an RGB colour into the number a terminal of a given depth is told, and that number into
 * SGR parameters. DetectColourDepth picks the depth from the environment's strings; the same depth
 * must then go to ToTerminalColour and AppendColourParameters, since a TerminalColour does not say
 * which kind it is. With 256 colours the nearest of the cube and the grey ramp is taken, with 16
 * the nearest VGA colour. Indices 0-15 stay in VGA order until they are written.
 */
#include "hosts/terminal/terminal_colour.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
constexpr auto kVgaColours = std::to_array<Rgb8>({
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
});
static_assert(kVgaColours.size() == 16);

// BIOS colour order is blue-green-red from bit 0, ANSI's red-green-blue.
constexpr auto kVgaToAnsi = std::to_array<uint8_t>({0, 4, 2, 6, 1, 5, 3, 7});
static_assert(kVgaToAnsi.size() == 8);

// The six levels of each channel in the xterm 256-colour cube.
constexpr auto kCubeLevels = std::to_array<uint8_t>({0, 95, 135, 175, 215, 255});
static_assert(kCubeLevels.size() == 6);
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;

int DistanceSquared(Rgb8 a, Rgb8 b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  // Weighted as the eye weighs the channels, roughly.
  return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

// Ties keep the lower level, as only a strictly nearer one replaces it: 115 is 20 away from both
// 95 and 135 and gives level 1.
int NearestCubeLevel(uint8_t value) {
  int best = 0;
  for (int level = 1; level < 6; ++level) {
    if (std::abs(kCubeLevels[level] - value) < std::abs(kCubeLevels[best] - value)) best = level;
  }
  return best;
}

TerminalColour Nearest256(Rgb8 colour) {
  const int red = NearestCubeLevel(colour.red), green = NearestCubeLevel(colour.green),
            blue = NearestCubeLevel(colour.blue);
  const Rgb8 cube{kCubeLevels[red], kCubeLevels[green], kCubeLevels[blue]};
  const int average = (colour.red + colour.green + colour.blue) / 3;
  // The ramp runs 8, 18 and so on to 238, and the 5 rounds to the nearest step: an average of 100
  // gives step 9, which is 98. The clamp is needed at the top, where 255 would give step 25.
  const int step = std::clamp((average - 8 + 5) / 10, 0, kGreySteps - 1);
  const auto grey_level = static_cast<uint8_t>(8 + step * 10);
  const Rgb8 grey{grey_level, grey_level, grey_level};
  // On a tie the cube wins. Pure black and white are exact there, while the ramp has neither.
  if (DistanceSquared(colour, grey) < DistanceSquared(colour, cube)) {
    return static_cast<TerminalColour>(kGreyStart + step);
  }
  // Red counts in 36s, green in 6s and blue in ones: pure red is 16 + 5 * 36 = 196.
  return static_cast<TerminalColour>(kCubeStart + red * 36 + green * 6 + blue);
}

TerminalColour Nearest16(Rgb8 colour) {
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 0; index < 16; ++index) {
    const int distance = DistanceSquared(colour, kVgaColours[index]);
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return static_cast<TerminalColour>(best);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
}  // namespace

const std::array<Rgb8, 16> kVgaTextColours = kVgaColours;

ColourDepth DetectColourDepth(std::string_view colorterm, std::string_view term) {
  // COLORTERM must match as a whole, while TERM is searched for a part, so that names such as
  // "xterm-256color" count.
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::Direct24;
  if (Contains(term, "direct")) return ColourDepth::Direct24;
  if (Contains(term, "256color")) return ColourDepth::Indexed256;
  return ColourDepth::Ansi16;
}

TerminalColour ToTerminalColour(ColourDepth depth, Rgb8 colour) {
  switch (depth) {
    case ColourDepth::Direct24:
      return (TerminalColour{colour.red} << 16) | (TerminalColour{colour.green} << 8) | colour.blue;
    case ColourDepth::Indexed256:
      return Nearest256(colour);
    case ColourDepth::Ansi16:
      return Nearest16(colour);
  }
  return 0;
}

void AppendColourParameters(std::string& out, ColourDepth depth, TerminalColour colour,
                            bool background) {
  switch (depth) {
    case ColourDepth::Direct24:
      out += background ? "48;2;" : "38;2;";
      out += std::to_string((colour >> 16) & 0xFF);
      out += ';';
      out += std::to_string((colour >> 8) & 0xFF);
      out += ';';
      out += std::to_string(colour & 0xFF);
      return;
    case ColourDepth::Indexed256:
      out += background ? "48;5;" : "38;5;";
      out += std::to_string(colour);
      return;
    case ColourDepth::Ansi16: {
      // The low three bits choose the hue, and 8 or more moves to the bright range: colour 12 has
      // hue 4, which is ANSI 1, so 91 in front and 101 behind.
      const int ansi = kVgaToAnsi[colour & 7];
      const int base = colour >= 8 ? (background ? 100 : 90) : (background ? 40 : 30);
      out += std::to_string(base + ansi);
      return;
    }
  }
}
