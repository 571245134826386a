#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/terminal/terminal_picture.h"

// A picture as one palette index a pixel, at its own size, as the image
// protocols take it: a mode 13h picture has at most 256 colours.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> indexes;     // rows top first
  std::vector<uint8_t> palette_rgb;  // red, green, blue a colour
};

// The picture a frame shows: a mode 13h frame doubles every pixel both
// ways, so it is every other pixel of every other row. None where the
// frame has more than 256 colours.
std::optional<IndexedPicture> IndexedFromFrame(const RgbImage& frame);

// The picture as an image over the area, the cursor at its top left cell
// first. Kitty and iTerm2 get PNG at the picture's own size and scale it to
// the cells themselves; sixel is drawn in the cells' pixels.
std::string KittyImage(const IndexedPicture& picture, const PictureArea& area);
std::string Iterm2Image(const IndexedPicture& picture, const PictureArea& area);
std::string SixelImage(const IndexedPicture& picture, const PictureArea& area, CellSize cell);
