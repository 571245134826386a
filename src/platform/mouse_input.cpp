/*
 * Feeds host mouse events into the emulated driver's state. Motion in mickeys is turned into
 * pixels and passed on to the pixel path, which clamps the position to the driver's range.
 */
#include "platform/mouse_input.h"

#include <algorithm>

namespace {
// The driver's usual ratio in text mode: 8 mickeys to 8 pixels across,
// 16 mickeys to 8 pixels down.
constexpr int kMickeysPerEightPixelsX = 8;
constexpr int kMickeysPerEightPixelsY = 16;
}  // namespace

void MouseMotionPixels(Machine& machine, int dx, int dy) {
  MouseDriverState& mouse = machine.mouse;
  mouse.x = std::clamp(mouse.x + dx, mouse.min_x, mouse.max_x);
  mouse.y = std::clamp(mouse.y + dy, mouse.min_y, mouse.max_y);
  mouse.unread_change = true;
  machine.NoteActivity();
}

// The fields keep eighths of a mickey, so fractions of a pixel carry over: 3 mickeys down make 24,
// which moves 1 pixel and leaves 8; one more makes 16 and moves another.
void MouseMotionMickeys(Machine& machine, int mickeys_x, int mickeys_y) {
  MouseDriverState& mouse = machine.mouse;
  mouse.mickeys_x += mickeys_x * 8;
  mouse.mickeys_y += mickeys_y * 8;
  const int dx = mouse.mickeys_x / kMickeysPerEightPixelsX;
  const int dy = mouse.mickeys_y / kMickeysPerEightPixelsY;
  mouse.mickeys_x -= dx * kMickeysPerEightPixelsX;
  mouse.mickeys_y -= dy * kMickeysPerEightPixelsY;
  if (dx != 0 || dy != 0) MouseMotionPixels(machine, dx, dy);
}

void MouseButtonChange(Machine& machine, int button, bool down) {
  MouseDriverState& mouse = machine.mouse;
  const auto bit = static_cast<uint8_t>(1 << button);
  // A repeated down without a release between is not counted as a new press.
  if (down && !(mouse.buttons & bit)) ++mouse.presses[button];
  mouse.buttons = down ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
  mouse.unread_change = true;
  machine.NoteActivity();
}
