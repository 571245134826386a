/*
 * Stores the rectangles of each Show with the stale flag of that moment, which Invalidate raises
 * and Show lowers; the calls that change the window leave their trace in public fields.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/hosts/window/window_screen.h"

// A window screen for tests: it records what the host asks of it.
class FakeWindowScreen : public WindowScreen {
 public:
  struct Shown {
    std::vector<PictureRect> changed;
    bool whole;  // after an invalidation: everything was drawn
  };
  void Show(const RgbImage& frame, std::span<const PictureRect> changed) override {
    // The rectangles are copied, as a span owns nothing, and stale is read before the next line
    // clears it.
    shown.push_back({{changed.begin(), changed.end()}, stale});
    stale = false;
    last_frame = frame;
  }
  void Invalidate() override {
    stale = true;
    ++invalidations;
  }
  void ToggleFullscreen() override { ++fullscreen_toggles; }
  void SetPointerGrab(bool grab) override { pointer_grab = grab; }
  void SetTitle(const std::string& text) override { title = text; }
  PictureRect Picture() const override { return picture; }
  void Close() override { closed = true; }

  std::vector<Shown> shown;
  RgbImage last_frame;
  // True from the start, so the first Show counts as whole without an Invalidate.
  bool stale = true;
  int invalidations = 0;
  int fullscreen_toggles = 0;
  bool pointer_grab = false;
  std::string title = "ormnews";
  PictureRect picture{0, 0, 1440, 800};
  bool closed = false;
};
