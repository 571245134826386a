#pragma once
#include "pc/machine.h"

// How hosts and scripts move the mouse the driver reports.
void MouseMotionMickeys(Machine& machine, int mickeys_x, int mickeys_y);
void MouseMotionPixels(Machine& machine, int dx, int dy);
void MouseButtonChange(Machine& machine, int button, bool down);  // 0 left, 1 right
