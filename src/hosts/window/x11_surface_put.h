#pragma once
#include <SDL.h>

#include <memory>
#include <span>

// Puts what changed of a window's picture onto its X11 window with nothing
// to wait for. SDL's own update hands the server shared memory and waits
// for its answer, so that the memory does not change under it: a second
// wake-up of the process for every frame, when a spinner turning or a
// fade's step needs one. Here the picture is drawn into shared memory of
// its own and put without an answer: should the server read it late, it
// shows a newer frame early, and the put that follows shows that frame
// whole. Where the display has no shared memory (a remote one), small
// changes go in the request itself and large ones SDL's way.
class X11SurfacePut {
 public:
  // Null when the window is not on an X11 display.
  static std::unique_ptr<X11SurfacePut> For(SDL_Window* window);
  ~X11SurfacePut();
  X11SurfacePut(const X11SurfacePut&) = delete;
  X11SurfacePut& operator=(const X11SurfacePut&) = delete;

  // The picture in shared memory, of the window's size, to draw into; null
  // where the display has no shared memory.
  SDL_Surface* Picture(int width, int height);
  // False, with nothing put, where the areas are too large to go in the
  // request or the surface is not in the window's own pixel layout.
  bool Put(const SDL_Surface& surface, std::span<const SDL_Rect> areas);

 private:
  struct Connection;
  struct SharedPicture;
  explicit X11SurfacePut(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<SharedPicture> picture_;
};
