#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

// A tube's look over the sharp picture (--crt): the picture rows of each of
// the VGA's 400 scanlines darker towards the scanline's edges, and the
// columns through a soft aperture mask of red, green and blue stripes.
constexpr int kMaskPhases = 3;

struct CrtLook {
  bool on = false;
  std::vector<uint16_t> row_gain;  // per picture row, in 256ths
  // Per column phase, the gain of red, green and blue, in 256ths.
  std::array<std::array<uint16_t, 3>, kMaskPhases> column_gains{};
  std::array<uint8_t, 3> shifts{};  // of red, green and blue in a pixel
};

CrtLook CrtLookFor(int frame_height, int picture_height, const SDL_PixelFormat& format);

inline uint32_t ApplyCrtGain(uint32_t pixel, const CrtLook& look, int column_phase, uint16_t row_gain) {
  uint32_t out = pixel;
  for (size_t channel = 0; channel < 3; ++channel) {
    const uint8_t shift = look.shifts[channel];
    const uint32_t value = (pixel >> shift) & 0xFFu;
    const uint32_t gained = value * look.column_gains[column_phase][channel] * row_gain >> 16;
    out = (out & ~(0xFFu << shift)) | (gained << shift);
  }
  return out;
}
