#pragma once
#include <cstdint>

// Relative motion of the desktop pointer, in the coordinates of the shown
// picture (window or page), as mickeys for the emulated mouse driver. The
// driver's virtual screen of 640 x 200 pixels spans the picture, whatever
// its scale: 8 mickeys to 8 pixels across, 16 to 8 down. Fractions carry
// over, so slow motion is not lost.
class MouseMotionScaler {
 public:
  struct Mickeys {
    int x = 0, y = 0;
  };
  Mickeys Convert(int window_dx, int window_dy, int picture_width, int picture_height);

 private:
  int64_t carry_x_ = 0;  // in 1/picture_width of a mickey
  int64_t carry_y_ = 0;  // in 1/picture_height of a mickey
};
