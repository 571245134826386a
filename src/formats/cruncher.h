#pragma once
#include <cstdint>
#include <vector>

#include "formats/screen_image.h"

namespace formats {

struct CrunchOptions {
  // The stream opens by setting this attribute, so that nothing it writes
  // depends on the decoder's black-on-black start.
  uint8_t LeadAttribute = MakeAttribute(15, 0);
};

// The shortest stream that paints the image row by row, every row closed by
// a next-row code. The written cells of each row must be a run from column 1
// (a stream cannot skip a cell); otherwise FormatError names the row and column.
std::vector<uint8_t> CrunchScreen(const ScreenImage& image, const CrunchOptions& options = {});

}  // namespace formats
