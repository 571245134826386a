#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "pc/host.h"
#include "hosts/display/vga_rasteriser.h"
#include "hosts/display/draw_pacing.h"
#include "hosts/display/paced_wait.h"
#include "hosts/window/window_mouse.h"
#include "hosts/window/window_screen.h"
#include "hosts/display/program_font.h"

struct WindowHostSettings {
  bool mouse = true;
  std::string screenshot_directory = ".";  // where Print Screen saves its pictures
  std::optional<ProgramFont> font;          // the program's: its spinner's dots copy as blanks
};

// The emulated PC in a desktop window, on the real clock. Frames are drawn
// when the adapter's state changes or a blink phase turns, at most once a
// retrace; waits sleep in SDL's event wait, never spinning. Closing the
// window ends the program at once; an issue dropped on it starts the
// program again on that issue.
class WindowHost : public Host, private PacedScreen {
 public:
  WindowHost(WindowScreen& screen, WindowHostSettings settings);

  bool HasMouse() const override { return settings_.mouse; }
  bool UsesVirtualClock() const override { return false; }
  void Present(Machine& machine) override;
  void PumpInput(Machine& machine) override;
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override;
  void Finish(Machine& machine) override;
  // In the title, after the program's name; the plain title back for none.
  bool ShowStatus(const std::string& text) override;

 private:
  // True when the event gave the machine input.
  bool Handle(Machine& machine, const SDL_Event& event);
  bool HandleKey(Machine& machine, const SDL_KeyboardEvent& key);
  // A data file or a folder dropped on the window: the reader starts again
  // on it. Takes the name SDL allocated.
  void HandleDrop(char* dropped);
  bool DrainEvents(Machine& machine);
  bool TakeInput(Machine& machine) override { return DrainEvents(machine); }
  void DrawDue(Machine& machine) override { Present(machine); }
  void SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) override;
  // SDL's waits fetch what the display has before they return.
  void FetchedJustNow(const Machine& machine);
  void Draw(Machine& machine, uint64_t now_us, const FrameChange& change);
  void SaveScreenshot(const Machine& machine);
  void CopyText(const Machine& machine, bool whole_article);
  void SleepOnDisplay(uint64_t left_us);

  WindowScreen& screen_;
  WindowHostSettings settings_;
  DrawPacing pacing_;
  IndexedImage frame_;  // DAC registers: a change of the DAC alone leaves it
  DacPalette frame_colours_{};
  uint64_t next_fetch_us_ = 0;  // no asking the display for events before this
  MouseMotionScaler mouse_motion_;
  bool pointer_grabbed_ = false;
};
