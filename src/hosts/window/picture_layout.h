#pragma once
#include <vector>

#include "hosts/display/vga_rasteriser.h"

// Where the VGA picture lies in a window. A monitor shows the 720-dot text
// frame and the 640-dot mode 13h frame across the same width, so both fill
// one area: the text frame's size times a whole number.
struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

constexpr int kPictureWidth = kTextFrameWidth;
constexpr int kPictureHeight = kTextFrameHeight;

// The largest whole scale at which the picture fits in width x height; at
// least 1, so a tiny window shows the picture's middle.
int FittingScale(int width, int height);

// The picture at a scale, centred in a window of width x height (letterbox).
PictureRect CentredPicture(int window_width, int window_height, int scale);

// For each of the picture's columns, the frame column it shows.
std::vector<int> ColumnSources(int frame_width, int picture_width);
