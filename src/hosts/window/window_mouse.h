#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "hosts/input/mouse_motion.h"

// The driver's button for an SDL mouse button: 0 left, 1 right; others none.
std::optional<int> DriverButton(uint8_t sdl_button);
