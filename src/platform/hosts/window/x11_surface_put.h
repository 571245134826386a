#pragma once
#include <SDL.h>

#include <memory>
#include <span>

// Puts small changed areas of a window's surface straight onto its X11
// window, their pixels in the request itself: nothing to wait for. SDL's
// own update hands the server shared memory and waits for its answer, so
// that the memory does not change under it: a second wake-up of the
// process for every frame, when a spinner turning needs one. Large areas
// still go SDL's way, through shared memory.
class X11SurfacePut {
 public:
  // Null when the window is not on an X11 display.
  static std::unique_ptr<X11SurfacePut> For(SDL_Window* window);
  ~X11SurfacePut();
  X11SurfacePut(const X11SurfacePut&) = delete;
  X11SurfacePut& operator=(const X11SurfacePut&) = delete;

  // False, with nothing put, where the areas are too large for this way or
  // the surface is not in the window's own pixel layout.
  bool Put(const SDL_Surface& surface, std::span<const SDL_Rect> areas);

 private:
  struct Connection;
  explicit X11SurfacePut(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};
