#pragma once
#include <cstdint>
#include <string>

#include "formats/screen_image.h"

// Small images for the format tests, built the way the layouts describe
// screens: text at a column and row in a colour.
inline void PutCells(formats::ScreenImage& image, int column, int row, const std::string& text,
                     uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    image.Cells[formats::CellIndex(column + static_cast<int>(i), row)] =
        formats::ImageCell{static_cast<uint8_t>(text[i]), attribute, true};
  }
}

inline void PutRepeated(formats::ScreenImage& image, int column, int row, int count,
                        uint8_t character, uint8_t attribute) {
  for (int k = 0; k < count; ++k) {
    image.Cells[formats::CellIndex(column + k, row)] = formats::ImageCell{character, attribute, true};
  }
}
