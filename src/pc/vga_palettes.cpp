#include "pc/vga_palettes.h"

#include "pc/pc_facts.h"

namespace {
// One EGA colour of the 64: bits 0-2 blue, green, red at 2/3 (42); bits 3-5
// blue, green, red at 1/3 (21).
consteval std::array<uint8_t, 3> EgaColour(int index) {
  auto level = [index](int high_bit, int low_bit) {
    return static_cast<uint8_t>(((index >> high_bit) & 1) * 42 + ((index >> low_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// Text modes: DAC 0-63 the 64 EGA colours, the rest black.
consteval std::array<uint8_t, 768> MakeTextModeDac() {
  std::array<uint8_t, 768> dac{};
  for (int index = 0; index < 64; ++index) {
    const auto colour = EgaColour(index);
    for (int channel = 0; channel < 3; ++channel) dac[index * 3 + channel] = colour[channel];
  }
  return dac;
}

// Mode 13h: the 16 text colours, 16 greys, then 216 colours as nine rings of
// 24 hues (three brightnesses times three saturations), then 8 blacks.
constexpr auto kGreyLevels = std::to_array<uint8_t>({
    0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63,
});
static_assert(kGreyLevels.size() == 16);

// Each ring steps from its lowest to its highest level in five stops.
constexpr auto kHueRingLevels = std::to_array<std::array<uint8_t, 5>>({
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
});
static_assert(kHueRingLevels.size() == 9);

// Round the hue circle from blue: towards magenta, red, yellow, green, cyan.
// Each entry names the stop (0-4) of red, green and blue.
constexpr auto kHueRingStops = std::to_array<std::array<uint8_t, 3>>({
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
});
static_assert(kHueRingStops.size() == 24);

consteval std::array<uint8_t, 768> MakeGraphicsModeDac() {
  std::array<uint8_t, 768> dac{};
  int entry = 0;
  auto put = [&dac, &entry](uint8_t red, uint8_t green, uint8_t blue) {
    dac[entry * 3] = red;
    dac[entry * 3 + 1] = green;
    dac[entry * 3 + 2] = blue;
    ++entry;
  };
  for (uint8_t index : kTextAttributePalette) {
    const auto colour = EgaColour(index);
    put(colour[0], colour[1], colour[2]);
  }
  for (uint8_t grey : kGreyLevels) put(grey, grey, grey);
  for (const auto& levels : kHueRingLevels) {
    for (const auto& stops : kHueRingStops) put(levels[stops[0]], levels[stops[1]], levels[stops[2]]);
  }
  return dac;  // the last 8 entries stay black
}
constexpr std::array<uint8_t, 768> kGraphicsModeDac = MakeGraphicsModeDac();
static_assert(16 + 16 + 9 * 24 + 8 == 256);

// Mode 13h looks its 256 colours up directly: attribute register n holds n.
consteval std::array<uint8_t, 16> MakeIdentityAttributePalette() {
  std::array<uint8_t, 16> palette{};
  for (int index = 0; index < 16; ++index) palette[index] = static_cast<uint8_t>(index);
  return palette;
}
constexpr std::array<uint8_t, 16> kGraphicsAttributePalette = MakeIdentityAttributePalette();
}  // namespace

constexpr std::array<uint8_t, 768> kTextModeDac = MakeTextModeDac();

void LoadModePalette(uint8_t mode, VideoState& video) {
  if (mode == kGraphicsMode) {
    video.attribute_palette = kGraphicsAttributePalette;
    video.dac = kGraphicsModeDac;
  } else {
    video.attribute_palette = kTextAttributePalette;
    video.dac = kTextModeDac;
  }
}
