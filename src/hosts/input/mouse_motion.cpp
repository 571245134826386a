#include "hosts/input/mouse_motion.h"

#include <algorithm>

namespace {
constexpr int kDriverWidthPixels = 640;
constexpr int kDriverHeightPixels = 200;
constexpr int kMickeysPerPixelX = 1;  // 8 to 8 pixels
constexpr int kMickeysPerPixelY = 2;  // 16 to 8 pixels

// Whole mickeys out of a carried sum, leaving the remainder (floor, so that
// both directions carry alike).
int TakeWhole(int64_t& carry, int64_t unit) {
  int64_t whole = carry / unit;
  if (carry % unit < 0) --whole;
  carry -= whole * unit;
  return static_cast<int>(whole);
}
}  // namespace

MouseMotionScaler::Mickeys MouseMotionScaler::Convert(int window_dx, int window_dy,
                                                      int picture_width, int picture_height) {
  const int64_t width = std::max(picture_width, 1);
  const int64_t height = std::max(picture_height, 1);
  carry_x_ += static_cast<int64_t>(window_dx) * kDriverWidthPixels * kMickeysPerPixelX;
  carry_y_ += static_cast<int64_t>(window_dy) * kDriverHeightPixels * kMickeysPerPixelY;
  return {TakeWhole(carry_x_, width), TakeWhole(carry_y_, height)};
}
