/*
 * Shows an RGB frame in an SDL window, scaled and centred on black. Show takes the window's
 * surface, lets Target choose what to draw on, calls Relayout when the surface size or frame width
 * has changed, and has DrawLines paint the asked lines before SDL is told which rectangle changed.
 * The layout fields are in surface pixels and describe the surface last laid out. After Close,
 * window_ is null and the methods that use it do nothing or return an empty rectangle.
 */
#include "platform/hosts/window/sdl_window_screen.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kWindowTitle = "ormnews";

// Loss drops the low bits a channel has no room for; Amask makes the pixel opaque where the format
// has alpha. With shifts 16, 8 and 0 and no loss, bytes 12h 34h 56h become 123456h.
uint32_t Pixel(const SDL_PixelFormat& format, const uint8_t* rgb) {
  return (static_cast<uint32_t>(rgb[0] >> format.Rloss) << format.Rshift) |
         (static_cast<uint32_t>(rgb[1] >> format.Gloss) << format.Gshift) |
         (static_cast<uint32_t>(rgb[2] >> format.Bloss) << format.Bshift) | format.Amask;
}

int ScaleForDesktop(const WindowSettings& settings) {
  if (settings.scale > 0) return settings.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return FittingScale(usable.w, usable.h);
}
}  // namespace

// SDL's video must already be running: without it the driver name is null, which strcmp cannot
// take.
std::unique_ptr<SdlWindowScreen> SdlWindowScreen::Open(const WindowSettings& settings,
                                                       std::string& error) {
  // X11 takes changed rectangles of the window surface as they are; SDL's
  // default there, a texture redrawn whole through the GPU (or, without one,
  // a software GL), would cost a full frame for every turn of a spinner.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const int scale = ScaleForDesktop(settings);
  uint32_t flags = SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kPictureWidth * scale, kPictureHeight * scale, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kPictureWidth, kPictureHeight);
  return std::unique_ptr<SdlWindowScreen>(new SdlWindowScreen(window));
}

// DrawLines writes 32-bit pixels, so a surface of another depth gets a staging surface of its own
// size, which Show blits across. The size change that replaces the staging surface also makes Show
// repaint it whole.
SDL_Surface* SdlWindowScreen::Target(SDL_Surface* window_surface) {
  if (window_surface->format->BytesPerPixel == 4) return window_surface;
  if (!staging_ || staging_->w != window_surface->w || staging_->h != window_surface->h) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                                  SDL_PIXELFORMAT_XRGB8888));
  }
  return staging_.get();
}

void SdlWindowScreen::Relayout(SDL_Surface* window_surface, int frame_width) {
  surface_width_ = window_surface->w;
  surface_height_ = window_surface->h;
  frame_width_ = frame_width;
  scale_ = FittingScale(surface_width_, surface_height_);
  picture_ = CentredPicture(surface_width_, surface_height_, scale_);
  column_sources_ = ColumnSources(frame_width, picture_.width);
  frame_row_.resize(static_cast<size_t>(frame_width));
}

void SdlWindowScreen::DrawLines(const RgbImage& frame, SDL_Surface* target, int first_line,
                                int end_line) {
  const SDL_PixelFormat& format = *target->format;
  // The picture may overhang the surface: with x at -40, column 40 is the first one visible.
  const int visible_left = std::max(0, -picture_.x);
  const int visible_right = std::min(picture_.width, target->w - picture_.x);
  if (visible_right <= visible_left) return;
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  for (int line = first_line; line < end_line; ++line) {
    const uint8_t* source = frame.rgb.data() + static_cast<size_t>(line) * frame.width * 3;
    for (int x = 0; x < frame.width; ++x) frame_row_[x] = Pixel(format, source + x * 3);
    const int top = picture_.y + line * picture_.height / frame.height;
    const int bottom = picture_.y + (line + 1) * picture_.height / frame.height;
    uint32_t* first_row = nullptr;
    for (int y = std::max(top, 0); y < std::min(bottom, target->h); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * target->pitch) +
                  picture_.x;
      if (first_row == nullptr) {
        for (int x = visible_left; x < visible_right; ++x) row[x] = frame_row_[column_sources_[x]];
        first_row = row;
      } else {
        std::memcpy(row + visible_left, first_row + visible_left,
                    static_cast<size_t>(visible_right - visible_left) * 4);
      }
    }
  }
}

void SdlWindowScreen::Show(const RgbImage& frame, int first_line, int end_line) {
  if (!window_ || frame.width == 0 || frame.height == 0) return;
  // Fetched anew for each frame, because a resize invalidates the surface SDL handed out before.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return;
  const bool whole = stale_ || surface->w != surface_width_ || surface->h != surface_height_ ||
                     frame.width != frame_width_;
  SDL_Surface* target = Target(surface);
  // Leaving ahead of Relayout keeps the old layout and stale_, so the next Show still knows that a
  // full repaint is due.
  if (target == nullptr) return;
  if (whole) {
    Relayout(surface, frame.width);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    first_line = 0;
    end_line = frame.height;
    stale_ = false;
  }
  // A reversed range becomes empty: 30 to 10 turns into 30 to 30, which paints nothing and returns
  // at the intersection below.
  first_line = std::clamp(first_line, 0, frame.height);
  end_line = std::clamp(end_line, first_line, frame.height);
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  DrawLines(frame, target, first_line, end_line);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  SDL_Rect changed{0, 0, surface->w, surface->h};
  if (!whole) {
    // The same rounding as in DrawLines, so the rectangle covers just the rows painted there.
    const int top = picture_.y + first_line * picture_.height / frame.height;
    const int bottom = picture_.y + end_line * picture_.height / frame.height;
    const SDL_Rect lines{picture_.x, top, picture_.width, bottom - top};
    if (!SDL_IntersectRect(&lines, &changed, &changed)) return;
  }
  if (target != surface) SDL_BlitSurface(target, &changed, surface, &changed);
  SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1);
}

void SdlWindowScreen::ToggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The surface can come back at the same size without its old contents, which the size check in
  // Show would miss.
  stale_ = true;
}

void SdlWindowScreen::SetPointerGrab(bool grab) {
  if (window_) SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowScreen::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

// In window coordinates: with a surface 2560 wide in a window of 1280, x 320 becomes 160. Before
// the first layout it is worked out from the window size alone.
PictureRect SdlWindowScreen::Picture() const {
  if (!window_) return {};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (surface_width_ == 0 || surface_height_ == 0) {
    return CentredPicture(width, height, FittingScale(width, height));
  }
  // Surface pixels and window coordinates differ on high-density displays.
  return {picture_.x * width / surface_width_, picture_.y * height / surface_height_,
          picture_.width * width / surface_width_, picture_.height * height / surface_height_};
}

void SdlWindowScreen::Close() {
  if (!window_) return;
  // Relative mode is SDL's global state, not the window's, so it would outlast the window.
  SDL_SetRelativeMouseMode(SDL_FALSE);
  window_.reset();
}
