/*
 * Turns frames of palette registers into window pixels, redrawing as little as it can. Show drives
 * it: WindowPicture and Target choose the surface, Relayout rebuilds the sampling tables when a
 * size changed or stale_ is set, then Recolour and DrawArea draw and the touched rectangles go to
 * the display. The tables, the converted palette and the set of registers each line shows are kept
 * between calls, and a partial redraw relies on them matching what the surface holds. Open makes
 * the window, and after Close the calls that need one do nothing.
 */
#include "hosts/window/sdl_window_screen.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kWindowTitle = "ormnews";

// Each channel loses the low bits the format has no room for and moves to its place. With red at
// shift 16, green at 8, blue at 0 and no loss, 12 34 56 (hex) becomes 0x123456. Amask makes the
// pixel opaque where the format has alpha.
uint32_t Pixel(const SDL_PixelFormat& format, Rgb8 colour) {
  return (static_cast<uint32_t>(colour.red >> format.Rloss) << format.Rshift) |
         (static_cast<uint32_t>(colour.green >> format.Gloss) << format.Gshift) |
         (static_cast<uint32_t>(colour.blue >> format.Bloss) << format.Bshift) | format.Amask;
}

WindowSize SizeOnDesktop(const WindowSettings& settings) {
  SDL_Rect usable;
  // Without an answer from SDL the picture's own size stands in for the desktop.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kPictureWidth, kPictureHeight};
  return OpeningWindowSize(usable.w, usable.h, settings.scale, settings.aspect);
}

// a and b blended, b by weight 256ths, each of the four bytes apart.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // Weight must lie in 0 to 256. The two weights then add up to 256, so a byte's sum is at most
  // 255 * 256 = 65280 and cannot carry into the next 16-bit lane.
  const uint32_t keep = 256 - weight;
  // Bytes 0 and 2, each in a lane of its own. Bytes of 0 and 200 at weight 64 give (0 * 192 + 200
  // * 64) >> 8 = 50.
  const uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  // Bytes 1 and 3 are shifted down before the multiplication, which leaves the result 8 bits up,
  // just where they belong: no shift back, only the mask.
  const uint32_t odd = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return even | odd;
}
}  // namespace

std::unique_ptr<SdlWindowScreen> SdlWindowScreen::Open(const WindowSettings& settings,
                                                       std::string& error) {
  // X11 takes changed rectangles of the window surface as they are; SDL's
  // default there, a texture redrawn whole through the GPU (or, without one,
  // a software GL), would cost a full frame for every turn of a spinner.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    // Set before the window exists, so that it holds by the time SDL makes a surface for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const WindowSize size = SizeOnDesktop(settings);
  uint32_t flags = SDL_WINDOW_RESIZABLE;
  // The desktop kind of fullscreen covers the screen without changing the display's mode.
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, flags);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  const WindowSize smallest = SmallestWindow(settings.aspect);
  SDL_SetWindowMinimumSize(window, smallest.width, smallest.height);
  // The screen owns the window from here. The constructor is private, which std::make_unique could
  // not reach.
  return std::unique_ptr<SdlWindowScreen>(new SdlWindowScreen(window, settings));
}

SdlWindowScreen::SdlWindowScreen(SDL_Window* window, const WindowSettings& settings)
    : window_(window), x11_put_(X11SurfacePut::For(window)), aspect_(settings.aspect) {
  // Only the switch is set here: the rest of the look depends on the picture's height and the
  // target's format, which Show knows first.
  crt_.on = settings.crt;
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the structure, so it has to be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    // The socket of the X11 connection, which the host can sleep on. On other systems it stays -1
    // and the host uses SDL's waits.
    event_descriptor_ = ConnectionNumber(info.info.x11.display);
  }
}

SDL_Surface* SdlWindowScreen::Target(SDL_Surface* window_surface) {
  // The drawing code writes whole uint32_t pixels, so a surface of another depth cannot be drawn
  // into directly. The staging surface has the window surface's size, so a rectangle means the
  // same place in both.
  if (window_surface->format->BytesPerPixel == 4) return window_surface;
  if (!staging_ || staging_->w != window_surface->w || staging_->h != window_surface->h) {
    staging_.reset(SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                                  SDL_PIXELFORMAT_XRGB8888));
  }
  return staging_.get();
}

// Remembers the sizes Show compares with next time, and rebuilds what follows from them. DrawArea
// and Picture read picture_, so this comes before any drawing.
void SdlWindowScreen::Relayout(SDL_Surface* window_surface, const IndexedImage& frame) {
  surface_width_ = window_surface->w;
  surface_height_ = window_surface->h;
  frame_width_ = frame.width;
  picture_ = FittedPicture(surface_width_, surface_height_, aspect_);
  // Nearest sampling suits square pixels enlarged by whole numbers; the other aspect blends where
  // a picture pixel falls across two frame pixels.
  const Sampling sampling = aspect_ == Aspect::Square ? Sampling::Nearest : Sampling::Sharp;
  columns_ = SampleSources(frame.width, picture_.width, sampling);
  rows_ = SampleSources(frame.height, picture_.height, sampling);
  line_pixels_.resize(static_cast<size_t>(picture_.width));
  next_line_pixels_.resize(static_cast<size_t>(picture_.width));
}

void SdlWindowScreen::SampleLine(const IndexedImage& frame, int line, int left, int right,
                                 uint32_t* row) const {
  const uint8_t* source = frame.index.data() + static_cast<size_t>(line) * frame.width;
  for (int x = left; x < right; ++x) {
    const int column = columns_.source[x];
    const uint32_t pixel = colour_pixels_[source[column]];
    const uint16_t weight = columns_.next_weight[x];
    // The column to the right is read only for a weight above 0, so the table must give the
    // frame's last column weight 0.
    row[x] = weight == 0 ? pixel : Blend(pixel, colour_pixels_[source[column + 1]], weight);
  }
}

void SdlWindowScreen::MaskRow(int y, int left, int right, uint32_t* row) const {
  const uint16_t line_gain = crt_.row_gain[static_cast<size_t>(y)];
  // The mask's phase counts from the picture's left edge, not from `left`, so a partial redraw
  // meets its neighbours without a seam.
  for (int x = left; x < right; ++x) row[x] = ApplyCrtGain(row[x], crt_, x % kMaskPhases, line_gain);
}

SDL_Rect SdlWindowScreen::DrawArea(const IndexedImage& frame, SDL_Surface* target,
                                   const PictureRect& area) {
  // The picture's columns and rows that take a sample of the area.
  const auto first_taking = [](int start, int picture_size, int frame_size) {
    // Rounded down, while the end below is rounded up, so pixels partly covered are drawn too.
    // With 720 frame columns on 960, column 10 starts at 13.3 and ends at 14.7: picture columns 13
    // and 14, as [13, 15). The product is taken in long long so that it cannot overflow an int.
    return static_cast<int>(static_cast<long long>(start) * picture_size / frame_size);
  };
  const auto end_taking = [](int end, int picture_size, int frame_size) {
    return static_cast<int>((static_cast<long long>(end) * picture_size + frame_size - 1) / frame_size);
  };
  // A picture larger than the window starts at a negative position: at x = -20 its first 20
  // columns lie outside, so drawing starts at column 20.
  const int left = std::max(first_taking(area.x, picture_.width, frame.width), std::max(0, -picture_.x));
  const int right = std::min(end_taking(area.x + area.width, picture_.width, frame.width),
                             target->w - picture_.x);
  const int top = std::max(first_taking(area.y, picture_.height, frame.height), std::max(0, -picture_.y));
  const int bottom = std::min(end_taking(area.y + area.height, picture_.height, frame.height),
                              target->h - picture_.y);
  // Nothing of the area is in the window. Its registers are not noted either, and Show drops the
  // empty rectangle.
  if (right <= left || bottom <= top) return {0, 0, 0, 0};
  for (int line = area.y; line < area.y + area.height; ++line) {
    // Registers drawn over stay in: a line may be recoloured needlessly, never missed.
    const uint8_t* source = frame.index.data() + static_cast<size_t>(line) * frame.width;
    std::bitset<256>& registers = line_registers_[line];
    for (int x = area.x; x < area.x + area.width; ++x) registers.set(source[x]);
  }
  // Rows go down the frame's lines in order: the last two lines sampled
  // serve every row that shows them.
  int sampled_line = -1, next_sampled_line = -1;
  const auto sampled = [&](int line) -> const uint32_t* {
    if (line == sampled_line) return line_pixels_.data();
    if (line == next_sampled_line) return next_line_pixels_.data();
    // Swapping vectors exchanges their buffers without moving the pixels, so a pointer handed out
    // before still points at the same memory.
    std::swap(line_pixels_, next_line_pixels_);
    std::swap(sampled_line, next_sampled_line);
    SampleLine(frame, line, left, right, next_line_pixels_.data());
    next_sampled_line = line;
    return next_line_pixels_.data();
  };
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  const size_t bytes = static_cast<size_t>(right - left) * 4;
  for (int y = top; y < bottom; ++y) {
    // The pitch counts bytes, so the row is found on the byte pointer before the cast. The row
    // starts at picture column 0, which may lie left of the surface; only [left, right) may be
    // touched.
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(picture_.y + y) * target->pitch) +
                picture_.x;
    const int line = rows_.source[y];
    const uint16_t weight = rows_.next_weight[y];
    const uint32_t* upper = sampled(line);
    if (weight == 0) {
      // Weight 0 needs no second line, so line + 1 is not asked for where the frame may have
      // ended.
      std::memcpy(row + left, upper + left, bytes);
    } else {
      const uint32_t* lower = sampled(line + 1);
      upper = sampled(line);  // still held: the two lines are the last two sampled
      for (int x = left; x < right; ++x) row[x] = Blend(upper[x], lower[x], weight);
    }
    // The mask goes on the finished row, not on the sampled line, which other rows share under
    // gains of their own.
    if (crt_.on) MaskRow(y, left, right, row);
  }
  SDL_Rect drawn{picture_.x + left, picture_.y + top, right - left, bottom - top};
  const SDL_Rect surface{0, 0, target->w, target->h};
  SDL_IntersectRect(&drawn, &surface, &drawn);
  return drawn;
}

// The steps of a fade change registers that few pixels show, or none: only
// the lines that show a register of another colour now are drawn again.
SDL_Rect SdlWindowScreen::Recolour(const IndexedImage& frame, SDL_Surface* target) {
  SDL_Rect drawn{0, 0, 0, 0};
  for (int line = 0; line < frame.height;) {
    // Works from the registers noted when the line was drawn, without looking at its pixels.
    if ((line_registers_[line] & recoloured_).none()) {
      ++line;
      continue;
    }
    // Lines that follow each other go in one piece.
    int end = line + 1;
    while (end < frame.height && (line_registers_[end] & recoloured_).any()) ++end;
    const SDL_Rect rect = DrawArea(frame, target, {0, line, frame.width, end - line});
    line = end;
    if (rect.w <= 0 || rect.h <= 0) continue;
    if (drawn.w > 0) {
      // One rectangle goes to the display for all pieces. The lines between them are sent along
      // unchanged.
      SDL_UnionRect(&drawn, &rect, &drawn);
    } else {
      drawn = rect;
    }
  }
  return drawn;
}

void SdlWindowScreen::Show(const IndexedImage& frame, const DacPalette& palette,
                          std::span<const PictureRect> changed) {
  if (!window_ || frame.width == 0 || frame.height == 0) return;
  SDL_Surface* surface = WindowPicture();
  if (surface == nullptr) return;
  // The count of register sets doubles as the height of the last frame, so a new frame height also
  // leads to a full redraw.
  const bool whole = stale_ || surface->w != surface_width_ || surface->h != surface_height_ ||
                     frame.width != frame_width_ || line_registers_.size() != static_cast<size_t>(frame.height);
  SDL_Surface* target = Target(surface);
  if (target == nullptr) return;
  const PictureRect all{0, 0, frame.width, frame.height};
  if (whole) {
    Relayout(surface, frame);
    // After Relayout, whose picture height it needs.
    if (crt_.on) crt_ = CrtLookFor(frame.height, picture_.height, *target->format);
    // The fill below wipes the picture, so no line shows any register until DrawArea notes them
    // again.
    line_registers_.assign(static_cast<size_t>(frame.height), {});
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    stale_ = false;
  }
  const bool recolour = !whole && palette != palette_;
  if (whole || recolour) {
    palette_ = palette;
    for (size_t index = 0; index < palette.size(); ++index) {
      const uint32_t pixel = Pixel(*target->format, palette[index]);
      // Compared before the new pixel is stored. Registers whose colour comes out as the same
      // pixel cost no redraw.
      recoloured_.set(index, pixel != colour_pixels_[index]);
      colour_pixels_[index] = pixel;
    }
  }
  // A full redraw replaces the caller's areas, even an empty list. The span points at `all`, which
  // lives until Show returns.
  if (whole) changed = std::span<const PictureRect>(&all, 1);
  std::vector<SDL_Rect> drawn;
  // Some surfaces have valid pixels only while locked. The lock ends before the blit, which SDL
  // refuses on a locked surface.
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (recolour) {
    const SDL_Rect rect = Recolour(frame, target);
    if (rect.w > 0 && rect.h > 0) drawn.push_back(rect);
  }
  for (const PictureRect& area : changed) {
    PictureRect inside = area;
    inside.x = std::clamp(area.x, 0, frame.width);
    inside.y = std::clamp(area.y, 0, frame.height);
    // The right edge is taken from the area as given, then clamped: x = -8 with width 16 becomes x
    // = 0 with width 8. A negative width comes out as 0.
    inside.width = std::clamp(area.x + area.width, inside.x, frame.width) - inside.x;
    inside.height = std::clamp(area.y + area.height, inside.y, frame.height) - inside.y;
    const SDL_Rect rect = DrawArea(frame, target, inside);
    if (rect.w > 0 && rect.h > 0) drawn.push_back(rect);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  // The borders were painted black as well, so the whole surface goes out and not just the
  // picture.
  if (whole) drawn.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  if (drawn.empty()) return;
  if (target != surface) {
    // The blit also converts the staging pixels to the window's depth.
    for (SDL_Rect& rect : drawn) SDL_BlitSurface(target, &rect, surface, &rect);
  }
  if (x11_put_ && x11_put_->Put(*surface, drawn)) return;
  SDL_UpdateWindowSurfaceRects(window_.get(), drawn.data(), static_cast<int>(drawn.size()));
}

SDL_Surface* SdlWindowScreen::WindowPicture() {
  if (x11_put_) {
    int width = 0, height = 0;
    // Asked in pixels, since the window's own coordinates can be coarser on a high-density
    // display.
    SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
    if (SDL_Surface* picture = x11_put_->Picture(width, height)) return picture;
  }
  return SDL_GetWindowSurface(window_.get());
}

void SdlWindowScreen::ToggleFullscreen() {
  if (!window_) return;
  // SDL is asked for the state rather than a flag kept here, so a change made from outside the
  // program counts too.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
}

void SdlWindowScreen::SetPointerGrab(bool grab) {
  // In relative mode SDL hides the pointer and goes on reporting motion where a screen edge would
  // have stopped it.
  if (window_) SDL_SetRelativeMouseMode(grab ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindowScreen::SetClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

void SdlWindowScreen::SetTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

PictureRect SdlWindowScreen::Picture() const {
  if (!window_) return {};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (surface_width_ == 0 || surface_height_ == 0) {
    // No frame has been laid out yet, so the layout is worked out from the window's size.
    return FittedPicture(width, height, aspect_);
  }
  // Surface pixels and window coordinates differ on high-density displays.
  return {picture_.x * width / surface_width_, picture_.y * height / surface_height_,
          picture_.width * width / surface_width_, picture_.height * height / surface_height_};
}

void SdlWindowScreen::Close() {
  if (!window_) return;
  // The order matters: the pointer is let go and the X11 picture given up while the window still
  // exists. A second call returns above.
  SDL_SetRelativeMouseMode(SDL_FALSE);
  x11_put_.reset();
  window_.reset();
}
