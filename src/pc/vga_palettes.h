#pragma once
#include <array>
#include <cstdint>

#include "pc/video_state.h"

// What the video BIOS loads into the attribute palette and the DAC on a mode
// set. DAC entries are red, green, blue, 6 bits each.

// Text colours 0-15 -> DAC registers: the EGA's defaults, brown (6) being 20.
inline constexpr auto kTextAttributePalette = std::to_array<uint8_t>({
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63,
});
static_assert(kTextAttributePalette.size() == 16);

// Text modes: DAC 0-63 the 64 EGA colours, the rest black.
extern const std::array<uint8_t, 768> kTextModeDac;

// Loads what a mode set of `mode` loads: mode 13h its 256 colours, every
// other mode the text colours.
void LoadModePalette(uint8_t mode, VideoState& video);
