#pragma once
#include <cstdint>
#include <vector>

#include "hosts/display/vga_rasteriser.h"
#include "hosts/host_options.h"

// Where the VGA picture lies in a window. A monitor shows the 720-dot text
// frame and the 640-dot mode 13h frame across the same width, so both fill
// one area: on a 4:3 tube, the largest 4:3 rectangle that fits; in the
// frame's own square pixels, the text frame's size times a whole number.
struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

constexpr int kPictureWidth = kTextFrameWidth;
constexpr int kPictureHeight = kTextFrameHeight;

// The largest whole scale at which the square picture fits in width x
// height; at least 1, so a tiny window shows the picture's middle.
int FittingScale(int width, int height);

// The square picture at a scale, centred in a window of width x height (letterbox).
PictureRect CentredPicture(int window_width, int window_height, int scale);

// The width of a 4:3 picture of that height, to the nearest pixel.
int FourThreeWidth(int height);

// The picture in a window of width x height: the largest 4:3 one, centred,
// or the square one at the largest whole scale.
PictureRect FittedPicture(int window_width, int window_height, Aspect aspect);

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size a window opens at on a desktop whose usable area is that, for a
// whole vertical factor (`scale`, 0 where the window chooses). A 4:3 window
// takes the largest whole factor that fits, where that is 2 or more; on a
// smaller desktop a fractional one, at most 90 % of the usable height (the
// title bar) and never below 720 wide where the desktop has room for it.
WindowSize OpeningWindowSize(int usable_width, int usable_height, int scale, Aspect aspect);

// The smallest window the picture is shown in.
WindowSize SmallestWindow(Aspect aspect);

// How each of the picture's columns (or rows) is drawn from the frame's:
// from `source[i]` alone, or blended with the one after it by
// `next_weight[i]` 256ths. Sharp sampling draws every frame pixel as whole
// picture pixels, with at most one blended pixel at each of its edges (the
// share of each that it covers), so no column shows wider than another;
// nearest sampling repeats pixels and never blends.
struct Samples {
  std::vector<int> source;
  std::vector<uint16_t> next_weight;
};
enum class Sampling { Sharp, Nearest };
Samples SampleSources(int frame_size, int picture_size, Sampling sampling);
