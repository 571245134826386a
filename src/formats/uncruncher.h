#pragma once
#include <cstdint>
#include <span>

#include "formats/screen_image.h"

namespace formats {

// Paints a crunched stream over `screen` as the reader's decoder does: cells
// the stream does not reach keep what they held. A stream whose last code is
// cut inside its operands stops there; cells past row 25 are dropped.
void UncrunchInto(std::span<const uint8_t> stream, ScreenImage& screen);

// The stream over a screen of unwritten cells.
ScreenImage UncrunchScreenImage(std::span<const uint8_t> stream);

}  // namespace formats
