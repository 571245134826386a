#include "hosts/window/window_mouse.h"

#include <gtest/gtest.h>

namespace {

// The driver's 640 x 200 pixels span the picture: a move across the whole
// picture is 640 mickeys across (8 to 8 pixels) or 400 down (16 to 8).
TEST(WindowMouse, MotionAcrossThePictureIsTheDriversScreenAtEveryScale) {
  for (int scale : {1, 2, 3}) {
    MouseMotionScaler scaler;
    const int width = 720 * scale, height = 400 * scale;
    const MouseMotionScaler::Mickeys across = scaler.Convert(width, 0, width, height);
    EXPECT_EQ(across.x, 640) << scale;
    EXPECT_EQ(across.y, 0) << scale;
    const MouseMotionScaler::Mickeys down = scaler.Convert(0, -height, width, height);
    EXPECT_EQ(down.x, 0) << scale;
    EXPECT_EQ(down.y, -400) << scale;
  }
}

TEST(WindowMouse, SlowMotionCarriesOverInBothDirections) {
  MouseMotionScaler scaler;
  // At scale 2 a window pixel is 640/1440 of a mickey across, 1/2 down.
  int total_x = 0, total_y = 0;
  for (int i = 0; i < 9; ++i) {
    const MouseMotionScaler::Mickeys step = scaler.Convert(1, 1, 1440, 800);
    EXPECT_GE(step.x, 0);
    EXPECT_LE(step.x, 1);
    total_x += step.x;
    total_y += step.y;
  }
  EXPECT_EQ(total_x, 4);  // 9 * 640 / 1440
  EXPECT_EQ(total_y, 4);  // 9 / 2, the half carried
  int back_x = 0;
  for (int i = 0; i < 9; ++i) back_x += scaler.Convert(-1, 0, 1440, 800).x;
  EXPECT_EQ(back_x, -4);
  EXPECT_EQ(scaler.Convert(0, 1, 1440, 800).y, 1);  // with the carried half
}

TEST(WindowMouse, LeftAndRightButtonsAreTheDriversFirstTwo) {
  EXPECT_EQ(DriverButton(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(DriverButton(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(DriverButton(SDL_BUTTON_MIDDLE), std::nullopt);
  EXPECT_EQ(DriverButton(SDL_BUTTON_X1), std::nullopt);
}

}  // namespace
