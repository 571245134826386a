/*
 * Sends small changed areas of a 32-bit SDL surface to its X11 window with plain XPutImage
 * requests. For borrows SDL's display and window and creates a graphics context, the one X
 * resource owned here; Put wraps the surface's pixels in a temporary XImage for each call. A false
 * from Put leaves the update to the caller.
 */
#include "platform/hosts/window/x11_surface_put.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {
// Well under what a local socket takes at once, so the write never waits
// for the server to read: a text row's change fits many times over.
constexpr long kLargestPutPixels = 32 * 1024;
}  // namespace

struct X11SurfacePut::Connection {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
};

std::unique_ptr<X11SurfacePut> X11SurfacePut::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = info.info.x11.display;
  connection->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection->display, connection->window, &attributes) == 0) return nullptr;
  connection->visual = attributes.visual;
  connection->depth = attributes.depth;
  connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
  if (connection->gc == nullptr) return nullptr;
  return std::unique_ptr<X11SurfacePut>(new X11SurfacePut(std::move(connection)));
}

X11SurfacePut::X11SurfacePut(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

// The display is SDL's, so this object has to go before SDL closes that connection.
X11SurfacePut::~X11SurfacePut() { XFreeGC(connection_->display, connection_->gc); }

bool X11SurfacePut::Put(const SDL_Surface& surface, std::span<const SDL_Rect> areas) {
  long pixels = 0;
  // A strip of 640 by 16 counts 10240 pixels and passes; 640 by 480 counts 307200 and is refused.
  for (const SDL_Rect& area : areas) pixels += static_cast<long>(area.w) * area.h;
  if (pixels > kLargestPutPixels || surface.format->BytesPerPixel != 4) return false;
  const Connection& x = *connection_;
  XImage* image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                               static_cast<char*>(surface.pixels), static_cast<unsigned>(surface.w),
                               static_cast<unsigned>(surface.h), 32, surface.pitch);
  if (image == nullptr) return false;
  const bool same_layout = image->bits_per_pixel == 32;
  if (same_layout) {
    // The surface's pixels are in this machine's own byte order.
    image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    for (const SDL_Rect& area : areas) {
      XPutImage(x.display, x.window, x.gc, image, area.x, area.y, area.x, area.y,
                static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    }
    // Xlib would otherwise hold the requests in its buffer; XFlush sends them without waiting for
    // a reply, as XSync would.
    XFlush(x.display);
  }
  // XDestroyImage frees the data along with the image unless the pointer is cleared first.
  image->data = nullptr;  // the surface's own
  XDestroyImage(image);
  return same_layout;
}
