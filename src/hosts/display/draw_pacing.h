#pragma once
#include <cstdint>
#include <optional>

#include "hosts/display/frame_watch.h"
#include "pc/clock.h"
#include "pc/machine.h"

// The least time between two draws of any host on the real clock: a little
// less than the machine's own frame, so that no frame the machine presents
// on time is put off.
inline constexpr uint64_t kDrawIntervalUs = kFramePeriodUs - 500;

// At most one draw a draw interval: every host on the real clock keeps to it.
class DrawGate {
 public:
  explicit DrawGate(uint64_t draw_interval_us = kDrawIntervalUs) : draw_interval_us_(draw_interval_us) {}
  bool Open(uint64_t now_us) const { return now_us >= next_draw_us_; }
  void Drawn(uint64_t now_us) { next_draw_us_ = now_us + draw_interval_us_; }
  // When the next draw may go out.
  uint64_t NextDrawUs() const { return next_draw_us_; }

 private:
  uint64_t draw_interval_us_;
  uint64_t next_draw_us_ = 0;
};

// When a host on the real clock draws: a change the watch finds is drawn at
// most once a draw interval, and a picture's pixels are compared at most once
// a millisecond, however fast the program polls. What is owed (a change put
// off, a look put off, a blink or cursor turn) sets when the host's wait must
// end.
class DrawPacing {
 public:
  explicit DrawPacing(uint64_t draw_interval_us,
                      FrameWatch::CursorBlink cursor_blink = FrameWatch::CursorBlink::Drawn)
      : gate_(draw_interval_us), watch_(cursor_blink) {}

  // The change to draw now; none when nothing changed or it is not yet time.
  std::optional<FrameChange> Due(const Machine& machine, uint64_t now_us);
  // The host has drawn the machine's frame of this time.
  void Drawn(const Machine& machine, uint64_t now_us);
  // The host has put the final screen up itself: nothing is owed any more.
  void Settle() { change_waiting_ = false; }
  // Something the watch cannot see changed what the host shows: everything
  // is drawn again once the gate opens.
  void Forget() {
    watch_.Forget();
    change_waiting_ = true;
  }
  // The deadline, or sooner when something owed falls due first.
  std::optional<uint64_t> NextWakeUs(std::optional<uint64_t> deadline_us) const;

 private:
  DrawGate gate_;
  FrameWatch watch_;
  uint64_t next_look_us_ = 0;    // no comparing a picture's pixels again before this
  bool change_waiting_ = false;  // found, to be drawn once the gate opens
  bool look_put_off_ = false;    // a look is owed at next_look_us_
};
