/*
 * Loads the palettes of modes 03h and 13h into a fresh VideoState and checks both stages of colour
 * lookup: the attribute palette, which turns 16 colour numbers into DAC registers, and the DAC's
 * 256 colours.
 */
#include "pc/vga_palettes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgb = std::array<uint8_t, 3>;

// The DAC is flat, three bytes to a register: entry 20 starts at byte 60. The index must be below
// 256.
Rgb Entry(const std::array<uint8_t, 768>& dac, int index) {
  return {dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]};
}

TEST(VgaPalettes, TextModeSetLoadsTheEgaColours) {
  VideoState video;
  LoadModePalette(0x03, video);
  // Colour 6 goes to register 20, which holds the brown {42, 21, 0}, and colours 8 to 15 go to
  // registers 56 to 63.
  const std::array<uint8_t, 16> palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(video.attribute_palette, palette);
  struct Case {
    int index;
    Rgb colour;
  };
  const std::array<Case, 8> cases = {{
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {7, {42, 42, 42}},  {20, {42, 21, 0}},
      {36, {63, 0, 0}},   {56, {21, 21, 21}}, {57, {21, 21, 63}}, {63, {63, 63, 63}},
  }};
  for (const Case& c : cases) EXPECT_EQ(Entry(video.dac, c.index), c.colour) << c.index;
  for (int index = 64; index < 256; ++index) EXPECT_EQ(Entry(video.dac, index), (Rgb{0, 0, 0})) << index;
}

TEST(VgaPalettes, GraphicsModeSetLoadsTheDefault256Colours) {
  VideoState video;
  LoadModePalette(0x13, video);
  for (int index = 0; index < 16; ++index) {
    EXPECT_EQ(video.attribute_palette[index], index);
    // The first 16 are the text colours of the same numbers.
    EXPECT_EQ(Entry(video.dac, index), Entry(kTextModeDac, kTextAttributePalette[index])) << index;
  }
  for (int index = 16; index < 32; ++index) {
    const Rgb grey = Entry(video.dac, index);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    // Register 15 before the ramp is already full white, so the rise can only be checked from 17
    // on.
    if (index > 16) {
      EXPECT_GT(grey[0], video.dac[(index - 1) * 3]) << index;
    }
  }
  EXPECT_EQ(Entry(video.dac, 16), (Rgb{0, 0, 0}));
  EXPECT_EQ(Entry(video.dac, 31), (Rgb{63, 63, 63}));
  struct Case {
    int index;
    Rgb colour;
  };
  // The same blue lies 72 registers apart and gets darker: 63 at 32, 28 at 104, 16 at 176. One
  // more step gives 248, where the black tail begins.
  const std::array<Case, 6> cases = {{
      {32, {0, 0, 63}}, {40, {63, 0, 0}}, {44, {63, 63, 0}}, {48, {0, 63, 0}}, {104, {0, 0, 28}}, {176, {0, 0, 16}},
  }};
  for (const Case& c : cases) EXPECT_EQ(Entry(video.dac, c.index), c.colour) << c.index;
  for (int index = 248; index < 256; ++index) EXPECT_EQ(Entry(video.dac, index), (Rgb{0, 0, 0})) << index;
}

}  // namespace
