#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/hosts/mouse_motion.h"
#include "platform/hosts/vga_rasteriser.h"
#include "platform/hosts/web/web_page.h"
#include "platform/hosts/draw_pacing.h"

// The emulated PC in a web page's canvas, on the real clock. A frame is
// drawn when the adapter's state changes or a blink phase turns, at most
// once a retrace, and only its changed rows; waits give control back to the
// browser until an event or the next thing due.
class WebHost : public Host {
 public:
  WebHost(WebPage& page, bool mouse) : page_(page), mouse_(mouse), pacing_(kFramePeriodUs) {}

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
  bool Handle(Machine& machine, const PageEvent& event);
  void Draw(Machine& machine, uint64_t now_us, const FrameChange& change);

  WebPage& page_;
  bool mouse_;
  DrawPacing pacing_;
  RgbImage frame_;
  MouseMotionScaler mouse_motion_;
  std::deque<KeyPair> typing_;
};
