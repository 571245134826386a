#pragma once
// The window host in this process on a real X window (Xvfb) where one can
// be started, else SDL's dummy window, its frames timed as they go to the
// display; the program is modelled by the menu's idle pass: look for a key,
// sleep 25 ms, turn the two spinner cells. The window cost tests and the
// benchmark's key-to-frame figures share it.
#include <chrono>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "hosts/window/sdl_video.h"
#include "hosts/window/sdl_window_screen.h"
#include "hosts/window/window_host.h"
#include "pc/machine.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "xvfb_display.h"

namespace window_test {

using SteadyClock = std::chrono::steady_clock;

// The window screen, noting when each drawing of lines was handed over.
class TimedScreen : public WindowScreen {
 public:
  explicit TimedScreen(WindowScreen& screen) : screen_(screen) {}
  void Show(const IndexedImage& frame, const DacPalette& palette,
            std::span<const PictureRect> changed) override;
  void Invalidate() override { screen_.Invalidate(); }
  void ToggleFullscreen() override { screen_.ToggleFullscreen(); }
  void SetPointerGrab(bool grab) override { screen_.SetPointerGrab(grab); }
  void SetTitle(const std::string& title) override { screen_.SetTitle(title); }
  PictureRect Picture() const override { return screen_.Picture(); }
  void Close() override { screen_.Close(); }

  struct Drawn {
    SteadyClock::time_point at;
    int first_line, end_line;
  };
  std::vector<Drawn> Shows();

 private:
  WindowScreen& screen_;
  std::mutex mutex_;
  std::vector<Drawn> shows_;
};

class TimedWindow {
 public:
  // Opens the window on `xvfb`, or on SDL's dummy driver where it is null,
  // and draws a menu's full screen of text with the cursor hidden.
  bool Open(const XvfbDisplay* xvfb, std::string& error);
  ~TimedWindow();

  // The menu's idle passes until the time is up; a key read is written to
  // the screen. Returns the passes.
  int RunMenu(SteadyClock::time_point until);
  // Types keys spaced apart, while the menu idles or while the program
  // waits for each; returns, sorted, how long until a frame with each key's
  // row went to the display.
  std::vector<double> KeyToFrameMs(bool menu, int keys);

  TimedScreen& screen() { return *screen_; }

 private:
  ScopedEnvironment environment_;  // DISPLAY as it was, back at the end
  TempDir directory_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlWindowScreen> sdl_screen_;
  std::unique_ptr<TimedScreen> screen_;
  std::unique_ptr<WindowHost> host_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<MachineBinding> binding_;
};

}  // namespace window_test
