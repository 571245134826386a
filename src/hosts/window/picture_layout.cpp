#include "hosts/window/picture_layout.h"

#include <algorithm>

namespace {
// A window leaves this much of the usable height to its title bar and frame.
constexpr int kWindowShareOfHeightPercent = 90;
constexpr int kSmallestFourThreeWidth = kPictureWidth;
}  // namespace

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kPictureWidth, height / kPictureHeight));
}

PictureRect CentredPicture(int window_width, int window_height, int scale) {
  const int width = kPictureWidth * scale;
  const int height = kPictureHeight * scale;
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

int FourThreeWidth(int height) { return (height * 4 + 1) / 3; }

namespace {
// The height of the largest 4:3 picture within width x height: a height
// of at most 3/4 of the width has a 4:3 width within it.
int FourThreeHeight(int width, int height) { return std::max(std::min(height, width * 3 / 4), 1); }
}  // namespace

PictureRect FittedPicture(int window_width, int window_height, Aspect aspect) {
  if (aspect == Aspect::Square) {
    return CentredPicture(window_width, window_height, FittingScale(window_width, window_height));
  }
  const int height = FourThreeHeight(window_width, window_height);
  const int width = FourThreeWidth(height);
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

WindowSize OpeningWindowSize(int usable_width, int usable_height, int scale, Aspect aspect) {
  if (aspect == Aspect::Square) {
    if (scale <= 0) scale = FittingScale(usable_width, usable_height);
    return {kPictureWidth * scale, kPictureHeight * scale};
  }
  if (scale > 0) return {FourThreeWidth(kPictureHeight * scale), kPictureHeight * scale};
  const int fitting = FourThreeHeight(usable_width, usable_height);
  if (fitting / kPictureHeight >= 2) {
    const int height = fitting / kPictureHeight * kPictureHeight;
    return {FourThreeWidth(height), height};
  }
  int height = FourThreeHeight(usable_width, usable_height * kWindowShareOfHeightPercent / 100);
  const int smallest = FourThreeHeight(kSmallestFourThreeWidth, kSmallestFourThreeWidth);
  if (height < smallest) height = std::min(smallest, fitting);
  height = std::max(height, kPictureHeight);
  return {FourThreeWidth(height), height};
}

WindowSize SmallestWindow(Aspect aspect) {
  if (aspect == Aspect::Square) return {kPictureWidth, kPictureHeight};
  return {FourThreeWidth(kPictureHeight), kPictureHeight};
}

Samples SampleSources(int frame_size, int picture_size, Sampling sampling) {
  const size_t count = static_cast<size_t>(std::max(picture_size, 0));
  Samples samples{std::vector<int>(count), std::vector<uint16_t>(count, 0)};
  if (frame_size <= 0) return samples;
  for (int i = 0; i < picture_size; ++i) {
    // Picture pixel i covers frame [i, i + 1) * frame_size / picture_size;
    // in units of 1 / picture_size of a frame pixel.
    const long long start = static_cast<long long>(i) * frame_size;
    const long long end = start + frame_size;
    const int first = static_cast<int>(start / picture_size);
    samples.source[i] = std::min(first, frame_size - 1);
    if (sampling == Sampling::Nearest || first + 1 >= frame_size) continue;
    const long long boundary = static_cast<long long>(first + 1) * picture_size;
    if (end <= boundary) continue;
    // The share of the pixel after the boundary; a picture smaller than the
    // frame covers more than two frame pixels, and takes the next one's share.
    const long long beyond = std::min(end - boundary, static_cast<long long>(frame_size));
    const auto weight = static_cast<uint16_t>((beyond * 256 + frame_size / 2) / frame_size);
    if (weight >= 256) {
      samples.source[i] = first + 1;  // all but a 512th of it
    } else {
      samples.next_weight[i] = weight;
    }
  }
  return samples;
}
