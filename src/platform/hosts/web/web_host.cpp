#include "platform/hosts/web/web_host.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/hosts/screenshot.h"
#include "platform/hosts/web/browser_keys.h"
#include "platform/machine.h"
#include "platform/mouse_input.h"

namespace {
// The retrace polls of a fade ask for a frame many thousand times a retrace.
constexpr uint64_t kLookIntervalUs = 1000;

std::optional<uint64_t> Earliest(std::optional<uint64_t> a, std::optional<uint64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}
}  // namespace

void WebHost::Present(Machine& machine) {
  const uint64_t now_us = machine.clock.NowUs();
  std::optional<FrameChange> found;
  if (!change_waiting_) {
    // Text memory is quickly compared; a picture's 64000 pixels at most
    // once a millisecond, however fast the program polls.
    if (machine.video.mode == kGraphicsMode && now_us < next_look_us_) {
      look_put_off_ = true;
      return;
    }
    look_put_off_ = false;
    next_look_us_ = now_us + kLookIntervalUs;
    found = watch_.Compare(machine, now_us);
    if (!found->Any()) {
      watch_.StillShown(now_us);
      return;
    }
    change_waiting_ = true;
  }
  if (now_us < next_draw_us_) return;
  change_waiting_ = false;
  // A change found earlier may have grown or gone since.
  const FrameChange change = found ? *found : watch_.Compare(machine, now_us);
  if (!change.Any()) {
    watch_.StillShown(now_us);
    return;
  }
  Draw(machine, now_us, change);
  next_draw_us_ = now_us + kFramePeriodUs;
}

void WebHost::Draw(Machine& machine, uint64_t now_us, const FrameChange& change) {
  const RasterInput input = FrameWatch::Input(machine, now_us);
  if (change.whole || change.dac) {
    RasteriseFrame(input, frame_);
    page_.Show(frame_, 0, frame_.height);
  } else {
    // Runs of changed text rows, each drawn and shown in one piece.
    int row = 0;
    while (row < kTextRows) {
      if (change.rows[row].Empty()) {
        ++row;
        continue;
      }
      int end = row;
      while (end < kTextRows && !change.rows[end].Empty()) ++end;
      RasteriseTextRows(input, row, end, frame_);
      page_.Show(frame_, row * kTextCellHeight, end * kTextCellHeight);
      row = end;
    }
  }
  watch_.Take(machine, now_us);
}

void WebHost::PumpInput(Machine& machine) { DrainEvents(machine); }

bool WebHost::DrainEvents(Machine& machine) {
  bool input = false;
  while (const std::optional<PageEvent> event = page_.TakeEvent()) {
    // Handle comes first: the other way round, || would skip it after the first input and lose
    // events already taken.
    input = Handle(machine, *event) || input;
  }
  return input;
}

bool WebHost::Handle(Machine& machine, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::Key: {
      const std::optional<KeyPair> pair =
          BiosKeyForBrowser({event.code, event.key, event.shift, event.ctrl, event.alt});
      if (!pair) return false;
      machine.DeliverKey(*pair);
      return true;
    }
    case PageEvent::Kind::MouseMotion: {
      if (!mouse_) return false;
      const MouseMotionScaler::Mickeys mickeys =
          mouse_motion_.Convert(event.dx, event.dy, event.picture_width, event.picture_height);
      if (mickeys.x == 0 && mickeys.y == 0) return false;
      MouseMotionMickeys(machine, mickeys.x, mickeys.y);
      return true;
    }
    case PageEvent::Kind::MouseButton:
      if (!mouse_ || event.button < 0 || event.button > 1) return false;
      MouseButtonChange(machine, event.button, event.down);
      return true;
  }
  return false;
}

std::optional<uint64_t> WebHost::NextWakeUs(std::optional<uint64_t> deadline_us) const {
  std::optional<uint64_t> wake_us = deadline_us;
  if (change_waiting_) wake_us = Earliest(wake_us, next_draw_us_);
  if (look_put_off_) wake_us = Earliest(wake_us, next_look_us_);
  // A phase turn is drawn no sooner than a frame may be.
  if (const std::optional<uint64_t> turn_us = watch_.NextTurnUs()) {
    wake_us = Earliest(wake_us, std::max(*turn_us, next_draw_us_));
  }
  return wake_us;
}

void WebHost::WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) {
  for (;;) {
    if (DrainEvents(machine)) return;
    const uint64_t now_us = machine.clock.NowUs();
    if (deadline_us && now_us >= *deadline_us) return;
    const std::optional<uint64_t> wake_us = NextWakeUs(deadline_us);
    if (wake_us && now_us >= *wake_us) {
      // A phase turned or a put-off look is due: draw it and wait on.
      Present(machine);
      if (NextWakeUs(deadline_us) == wake_us) return;  // nothing moved on: let the program run
      continue;
    }
    page_.Wait(wake_us ? std::optional<uint64_t>(*wake_us - now_us) : std::nullopt);
  }
}

void WebHost::Finish(Machine& machine) {
  // The screen stays as the program left it, cursor and blinking characters
  // shown, as in a screenshot.
  frame_ = RasteriseMachine(machine);
  page_.Show(frame_, 0, frame_.height);
  change_waiting_ = false;
}
