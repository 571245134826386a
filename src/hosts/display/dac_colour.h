#pragma once
#include <cstdint>

#include "pc/video_state.h"

// A colour of 8 bits a channel, as screens and pictures take it.
struct Rgb8 {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb8&) const = default;
};

// A 6-bit DAC level widened to 8 bits, rounded: v * 255 / 63.
constexpr uint8_t WidenDacLevel(uint8_t value) {
  return static_cast<uint8_t>(((value & 0x3F) * 255 + 31) / 63);
}
static_assert(WidenDacLevel(0) == 0 && WidenDacLevel(21) == 85 && WidenDacLevel(42) == 170 &&
              WidenDacLevel(63) == 255);

// A DAC register as an 8-bit colour.
constexpr Rgb8 DacColour(const VideoState& video, uint8_t index) {
  const auto at = static_cast<std::size_t>(index) * 3;
  return {WidenDacLevel(video.dac[at]), WidenDacLevel(video.dac[at + 1]),
          WidenDacLevel(video.dac[at + 2])};
}
