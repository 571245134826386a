#pragma once
#include <optional>
#include <string>
#include <vector>

#include "hosts/window/window_screen.h"

// A window screen for tests: it records what the host asks of it.
class FakeWindowScreen : public WindowScreen {
 public:
  struct Shown {
    std::vector<PictureRect> changed;
    bool whole;  // after an invalidation: everything was drawn
  };
  void Show(const IndexedImage& frame, const DacPalette& palette,
            std::span<const PictureRect> changed) override {
    shown.push_back({{changed.begin(), changed.end()}, stale});
    stale = false;
    last_frame = frame;
    last_palette = palette;
  }
  void Invalidate() override {
    stale = true;
    ++invalidations;
  }
  void ToggleFullscreen() override { ++fullscreen_toggles; }
  void SetPointerGrab(bool grab) override { pointer_grab = grab; }
  void SetTitle(const std::string& text) override { title = text; }
  bool SetClipboardText(const std::string& text) override {
    if (!clipboard_works) return false;
    clipboard = text;
    return true;
  }
  PictureRect Picture() const override { return picture; }
  // The last frame in its colours, as the window shows it.
  std::vector<uint8_t> LastFrameRgb() const {
    std::vector<uint8_t> rgb;
    rgb.reserve(last_frame.index.size() * 3);
    for (const uint8_t index : last_frame.index) {
      const Rgb8 colour = last_palette[index];
      rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
    }
    return rgb;
  }
  void Close() override { closed = true; }

  std::vector<Shown> shown;
  IndexedImage last_frame;
  DacPalette last_palette{};
  bool stale = true;
  int invalidations = 0;
  int fullscreen_toggles = 0;
  bool pointer_grab = false;
  std::string title = "ormnews";
  bool clipboard_works = true;  // else the desktop's clipboard refuses text
  std::optional<std::string> clipboard;
  PictureRect picture{0, 0, 1440, 800};
  bool closed = false;
};
