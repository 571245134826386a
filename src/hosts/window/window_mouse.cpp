/*
 * Translates SDL's button numbers to the driver's; middle and side buttons yield nullopt.
 */
#include "hosts/window/window_mouse.h"

std::optional<int> DriverButton(uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 0;
  if (sdl_button == SDL_BUTTON_RIGHT) return 1;
  return std::nullopt;
}
