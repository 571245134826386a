/*
 * Turns host motion and button changes into the state that interrupt 33h reports: mickeys gather
 * until they make whole pixels, which then move a position held within the driver's range.
 */
#include "pc/mouse_input.h"

#include <algorithm>

namespace {
// The driver's usual ratio in text mode: 8 mickeys to 8 pixels across,
// 16 mickeys to 8 pixels down. Motion below one pixel is kept for later.
constexpr int kMickeysPerEightPixelsX = 8;
constexpr int kMickeysPerEightPixelsY = 16;

// Division truncates towards zero, so what is left keeps the sign of the motion: -23 mickeys down
// give -11 pixels and leave -1.
int WholePixels(int& mickeys, int mickeys_per_eight_pixels) {
  const int pixels = mickeys * 8 / mickeys_per_eight_pixels;
  mickeys -= pixels * mickeys_per_eight_pixels / 8;
  return pixels;
}
}  // namespace

void MouseMotionPixels(Machine& machine, int dx, int dy) {
  MouseDriverState& mouse = machine.mouse;
  mouse.x = std::clamp(mouse.x + dx, mouse.min_x, mouse.max_x);
  mouse.y = std::clamp(mouse.y + dy, mouse.min_y, mouse.max_y);
  machine.NoteActivity();
}

void MouseMotionMickeys(Machine& machine, int mickeys_x, int mickeys_y) {
  MouseDriverState& mouse = machine.mouse;
  mouse.mickeys_x += mickeys_x;
  mouse.mickeys_y += mickeys_y;
  const int dx = WholePixels(mouse.mickeys_x, kMickeysPerEightPixelsX);
  const int dy = WholePixels(mouse.mickeys_y, kMickeysPerEightPixelsY);
  if (dx != 0 || dy != 0) MouseMotionPixels(machine, dx, dy);
}

void MouseButtonChange(Machine& machine, int button, bool down) {
  MouseDriverState& mouse = machine.mouse;
  const auto bit = static_cast<uint8_t>(1 << button);
  // Only a change from up to down counts as a press, so a repeated down for a held button leaves
  // the count and press position alone.
  if (down && !(mouse.buttons & bit)) {
    ++mouse.presses[button];
    mouse.press_x[button] = mouse.x;
    mouse.press_y[button] = mouse.y;
  }
  mouse.buttons = static_cast<uint8_t>(down ? (mouse.buttons | bit) : (mouse.buttons & ~bit));
  machine.NoteActivity();
}
