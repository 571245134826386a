#pragma once
#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/window/crt_look.h"
#include "hosts/window/window_screen.h"
#include "hosts/window/x11_surface_put.h"

struct WindowSettings {
  int scale = 0;  // the whole vertical factor; 0: the largest that fits the desktop
  bool fullscreen = false;
  Aspect aspect = Aspect::FourThree;
  bool crt = false;  // a tube's look: scanlines and an aperture mask
};

// A desktop window showing frames through its own surface, letterboxed: at
// 4:3 sampled sharp (picture_layout.h), square by whole numbers. Only
// changed lines are converted and handed to the display, so a spinner
// turning costs almost nothing.
class SdlWindowScreen : public WindowScreen {
 public:
  // Null with SDL's reason when no window can be made.
  static std::unique_ptr<SdlWindowScreen> Open(const WindowSettings& settings, std::string& error);
  ~SdlWindowScreen() override = default;
  SdlWindowScreen(const SdlWindowScreen&) = delete;
  SdlWindowScreen& operator=(const SdlWindowScreen&) = delete;

  void Show(const IndexedImage& frame, const DacPalette& palette,
            std::span<const PictureRect> changed) override;
  void Invalidate() override { stale_ = true; }
  void ToggleFullscreen() override;
  void SetPointerGrab(bool grab) override;
  void SetTitle(const std::string& title) override;
  bool SetClipboardText(const std::string& text) override;
  PictureRect Picture() const override;
  void Close() override;
  int EventDescriptor() const override { return event_descriptor_; }

 private:
  struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  SdlWindowScreen(SDL_Window* window, const WindowSettings& settings);
  // What is drawn and shown: the picture in shared memory of the X11
  // display, else the window surface SDL updates.
  SDL_Surface* WindowPicture();
  // Draws into the window's surface, or into a 32-bit staging surface when the
  // window's is of another depth.
  SDL_Surface* Target(SDL_Surface* window_surface);
  void Relayout(SDL_Surface* window_surface, const IndexedImage& frame);
  // Draws an area of the frame (in frame pixels); returns where, in the window.
  SDL_Rect DrawArea(const IndexedImage& frame, SDL_Surface* target, const PictureRect& area);
  // The tube's look over picture columns [left, right) of picture row y.
  void MaskRow(int y, int left, int right, uint32_t* row) const;
  // Picture columns [left, right) of frame line `line`, into `row`.
  void SampleLine(const IndexedImage& frame, int line, int left, int right, uint32_t* row) const;
  // Draws again what shows a register whose colour the last palette changed.
  SDL_Rect Recolour(const IndexedImage& frame, SDL_Surface* target);

  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<X11SurfacePut> x11_put_;  // goes before the window does
  int event_descriptor_ = -1;
  std::unique_ptr<SDL_Surface, SurfaceFreer> staging_;  // only for windows of another depth
  bool stale_ = true;
  int surface_width_ = 0, surface_height_ = 0;
  int frame_width_ = 0;
  Aspect aspect_;
  CrtLook crt_;  // empty without --crt
  PictureRect picture_;               // in surface pixels
  Samples columns_;                   // picture column <- frame columns
  Samples rows_;                      // picture row <- frame lines
  std::vector<uint32_t> line_pixels_, next_line_pixels_;  // sampled lines, for blended rows
  DacPalette palette_{};               // the colours shown
  std::array<uint32_t, 256> colour_pixels_{};  // the palette in the target's pixel format
  std::bitset<256> recoloured_;                // by the last new palette
  std::vector<std::bitset<256>> line_registers_;  // those each frame line shows
};
