#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "pc/clock.h"
#include "pc/host.h"
#include "hosts/input/mouse_motion.h"
#include "hosts/display/vga_rasteriser.h"
#include "hosts/web/web_page.h"
#include "hosts/display/draw_pacing.h"
#include "hosts/display/paced_wait.h"
#include "hosts/display/program_font.h"
#include "formats/issue_text.h"
#include "hosts/text/screen_announcer.h"

// The emulated PC in a web page's canvas, on the real clock. A frame is
// drawn when the adapter's state changes or a blink phase turns, at most
// once a retrace, and only its changed rows; waits give control back to the
// browser until an event or the next thing due.
class WebHost : public Host, private PacedScreen {
 public:
  WebHost(WebPage& page, bool mouse, std::optional<ProgramFont> font = std::nullopt)
      : page_(page), mouse_(mouse), font_(font), pacing_(kDrawIntervalUs) {}

  bool HasMouse() const override { return mouse_; }
  bool UsesVirtualClock() const override { return false; }
  void Present(Machine& machine) override;
  void PumpInput(Machine& machine) override;
  // Types the keys a gesture stands for, one each time the program looks.
  void InputWanted(Machine& machine, InputSource source) override;
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override;
  // Puts the final screen on the canvas at once; nothing blinks after.
  void Finish(Machine& machine) override;

 private:
  // True when the events gave the machine input.
  bool DrainEvents(Machine& machine);
  bool TakeInput(Machine& machine) override { return DrainEvents(machine); }
  void DrawDue(Machine& machine) override { Present(machine); }
  void SleepUpTo(Machine&, std::optional<uint64_t> left_us) override { page_.Wait(left_us); }
  bool Handle(Machine& machine, const PageEvent& event);
  void Draw(Machine& machine, uint64_t now_us, const FrameChange& change);
  // Hands the page the screen's text and what to announce, when either changed.
  void TellText(const Machine& machine);

  WebPage& page_;
  bool mouse_;
  std::optional<ProgramFont> font_;
  DrawPacing pacing_;
  ScreenAnnouncer announcer_;
  // What the page was last told of, so that an unchanged screen costs a comparison.
  uint8_t told_mode_ = 0;
  std::array<uint8_t, kTextBytes> cells_told_{};
  std::string text_told_;
  std::optional<IssueText> issue_;  // read once the program runs in its folder
  bool issue_told_ = false;
  RgbImage frame_;
  MouseMotionScaler mouse_motion_;
  std::deque<KeyPair> typing_;
};
