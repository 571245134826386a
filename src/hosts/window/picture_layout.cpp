#include "hosts/window/picture_layout.h"

#include <algorithm>

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

PictureRect CentredPicture(int window_width, int window_height, int scale) {
  const int width = kPictureWidth * scale;
  const int height = kPictureHeight * scale;
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

std::vector<int> ColumnSources(int frame_width, int picture_width) {
  std::vector<int> sources(static_cast<size_t>(std::max(picture_width, 0)));
  for (int x = 0; x < picture_width; ++x) {
    sources[x] = static_cast<int>(static_cast<long long>(x) * frame_width / picture_width);
  }
  return sources;
}
