/*
 * Copies changed rectangles of a picture to an X11 window, from a segment shared with the server
 * where possible. The window's display, visual and depth are read once, and the shared surface is
 * then made for a size and kept until another size is asked for. Once setting up a segment fails,
 * shared_memory stays false, so the caller gets no shared surface and its own pixels travel inside
 * the request. Drawing into the shared surface must come before the put that names its areas.
 */
#include "hosts/window/x11_surface_put.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
// Well under what a local socket takes at once, so the write never waits
// for the server to read: a text row's change fits many times over.
constexpr long kLargestPutPixels = 32 * 1024;

// A file-level flag, as an Xlib error handler is given no pointer of the caller's. The handler
// returns, where Xlib's default one would end the process.
bool attach_failed = false;
int NoteAttachFailure(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}
}  // namespace

// The display and window are borrowed from SDL; only the graphics context is freed here.
struct X11SurfacePut::Connection {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  bool shared_memory = false;
};

// Segment, image and surface all refer to one block of memory. Nothing is released by the struct
// itself, so dropping it without the steps in Picture leaks them.
struct X11SurfacePut::SharedPicture {
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
};

std::unique_ptr<X11SurfacePut> X11SurfacePut::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the rest, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->display = info.info.x11.display;
  connection->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection->display, connection->window, &attributes) == 0) return nullptr;
  connection->visual = attributes.visual;
  connection->depth = attributes.depth;
  // The picture is drawn as 32-bit words of 0RGB.
  const Visual& visual = *attributes.visual;
  connection->shared_memory = XShmQueryExtension(connection->display) && visual.red_mask == 0xFF0000 &&
                              visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF;
  connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
  if (connection->gc == nullptr) return nullptr;
  return std::unique_ptr<X11SurfacePut>(new X11SurfacePut(std::move(connection)));
}

X11SurfacePut::X11SurfacePut(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11SurfacePut::~X11SurfacePut() {
  // No kept picture is 0 by 0, so this releases the current one and makes none. The display must
  // still be open here.
  Picture(0, 0);
  XFreeGC(connection_->display, connection_->gc);
}

SDL_Surface* X11SurfacePut::Picture(int width, int height) {
  Connection& x = *connection_;
  // The same size gives back the same surface with its pixels; another size frees it, so earlier
  // pointers must not be kept.
  if (picture_ && picture_->surface->w == width && picture_->surface->h == height) return picture_->surface;
  if (picture_) {
    // Puts already asked for are done before the server lets go.
    XShmDetach(x.display, &picture_->segment);
    XFlush(x.display);
    // Surface and image only point into the segment, so both go before shmdt unmaps it.
    SDL_FreeSurface(picture_->surface);
    picture_->image->data = nullptr;
    XDestroyImage(picture_->image);
    shmdt(picture_->segment.shmaddr);
    picture_.reset();
  }
  if (!x.shared_memory || width <= 0 || height <= 0) return nullptr;
  auto picture = std::make_unique<SharedPicture>();
  picture->image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr,
                                   &picture->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (picture->image == nullptr || picture->image->bits_per_pixel != 32) {
    if (picture->image != nullptr) XDestroyImage(picture->image);
    x.shared_memory = false;
    return nullptr;
  }
  // The image's own line length counts, padding included: 640 by 400 without padding is 2560 * 400
  // = 1,024,000 bytes.
  const size_t bytes = static_cast<size_t>(picture->image->bytes_per_line) * static_cast<size_t>(height);
  picture->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  // shmat reports failure as -1, not null, so a failed shmget is given the same value and one test
  // covers both.
  void* memory = picture->segment.shmid >= 0 ? shmat(picture->segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (memory == reinterpret_cast<void*>(-1)) {
    // A segment nobody has attached would otherwise outlive the process.
    if (picture->segment.shmid >= 0) shmctl(picture->segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(picture->image);
    x.shared_memory = false;
    return nullptr;
  }
  picture->segment.shmaddr = picture->image->data = static_cast<char*>(memory);
  picture->segment.readOnly = False;
  // A display that has the extension may still refuse this process's
  // memory (another machine's, another user's server): then it is not used.
  attach_failed = false;
  // Errors of earlier requests reach the old handler first and are not mistaken for a refused
  // attach.
  XSync(x.display, False);
  XErrorHandler before = XSetErrorHandler(NoteAttachFailure);
  // XShmAttach only queues the request; the second XSync brings any refusal back while the handler
  // is still in place.
  const bool attached = XShmAttach(x.display, &picture->segment) && (XSync(x.display, False), !attach_failed);
  XSetErrorHandler(before);
  // Gone once both sides let go.
  shmctl(picture->segment.shmid, IPC_RMID, nullptr);
  picture->surface = attached ? SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32,
                                                                   picture->image->bytes_per_line,
                                                                   SDL_PIXELFORMAT_XRGB8888)
                              : nullptr;
  if (picture->surface == nullptr) {
    if (attached) XShmDetach(x.display, &picture->segment);
    picture->image->data = nullptr;
    XDestroyImage(picture->image);
    shmdt(memory);
    x.shared_memory = false;
    return nullptr;
  }
  picture_ = std::move(picture);
  return picture_->surface;
}

bool X11SurfacePut::Put(const SDL_Surface& surface, std::span<const SDL_Rect> areas) {
  const Connection& x = *connection_;
  // Only this surface's pixels lie in the segment, so the address decides the path.
  if (picture_ && &surface == picture_->surface) {
    for (const SDL_Rect& area : areas) {
      XShmPutImage(x.display, x.window, x.gc, picture_->image, area.x, area.y, area.x, area.y,
                   static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), False);
    }
    XFlush(x.display);
    return true;
  }
  long pixels = 0;
  // The areas count together: three of 640 by 16 make 30,720 pixels and pass the limit of 32,768,
  // while four make 40,960 and are refused.
  for (const SDL_Rect& area : areas) pixels += static_cast<long>(area.w) * area.h;
  if (pixels > kLargestPutPixels || surface.format->BytesPerPixel != 4) return false;
  // The image wraps the caller's pixels without a copy. XPutImage copies them into the request, so
  // the surface may change once Put returns.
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
    XFlush(x.display);
  }
  // XDestroyImage would free whatever data points to.
  image->data = nullptr;  // the surface's own
  XDestroyImage(image);
  return same_layout;
}
