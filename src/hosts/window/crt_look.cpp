#include "hosts/window/crt_look.h"

#include <algorithm>
#include <cmath>

namespace {
// How much darker the gap between scanlines is than a scanline, and how much of the
// other two colours each stripe of the mask lets through.
constexpr double kScanlineEdgeDarkening = 0.45;
constexpr double kMaskOtherColours = 0.75;
constexpr double kBrightestPart = 0.25;
}  // namespace

CrtLook CrtLookFor(int frame_height, int picture_height, const SDL_PixelFormat& format) {
  CrtLook look;
  look.on = true;
  look.row_gain.resize(static_cast<size_t>(std::max(picture_height, 0)));
  for (int y = 0; y < picture_height; ++y) {
    // How far the row's middle lies from its scanline's brightest part, a
    // quarter of the way down it, over half a scanline: 0 there, 1 in the
    // gap between two scanlines. At two rows a scanline, one is bright and
    // one dark.
    const double centre = (y + 0.5) * frame_height / picture_height;
    const double from_brightest = std::abs(centre - std::floor(centre) - kBrightestPart);
    const double off = std::min(from_brightest, 1 - from_brightest) * 2;
    const double gain = 1 - kScanlineEdgeDarkening * off * off;
    look.row_gain[static_cast<size_t>(y)] = static_cast<uint16_t>(std::lround(gain * 256));
  }
  for (int phase = 0; phase < kMaskPhases; ++phase) {
    for (int channel = 0; channel < 3; ++channel) {
      const double gain = channel == phase ? 1.0 : kMaskOtherColours;
      look.column_gains[phase][channel] = static_cast<uint16_t>(std::lround(gain * 256));
    }
  }
  look.shifts = {format.Rshift, format.Gshift, format.Bshift};
  return look;
}
