// Where the program waits: input polls, delays and the retrace status.
//
// One gate for frames. What changes what a person sees (stores into video
// memory, the DAC, the video state) marks the frame dirty; anything the
// program does is news. A wait, or a poll that finds nothing new, presents
// a dirty frame, at most one per display frame, and then sleeps until the
// next thing that can change its answer: input, a delay's end, or the next
// edge of the signal the program polls. So busy-polling code costs the host
// no CPU, and a frame goes out once however often the program asks.
#include <algorithm>

#include "pc/host.h"
#include "pc/machine.h"
#include "pc/ports.h"

namespace {
// A sleep shorter than this costs more than it saves: the poll goes on.
constexpr uint64_t kShortestSleepUs = 100;

uint64_t Earliest(std::optional<uint64_t> a, uint64_t b) { return a ? std::min(*a, b) : b; }
}  // namespace

void Machine::ServiceInput(InputSource source) {
  host.PumpInput(*this);
  if (keyboard.empty()) host.InputWanted(*this, source);
}

std::optional<uint64_t> Machine::NextInputDue() const { return host.NextInputDueUs(); }

void Machine::PresentIfDue() {
  if (!frame_dirty_) return;
  const uint64_t now_us = clock.NowUs();
  if (now_us < next_frame_us_) return;
  frame_dirty_ = false;
  next_frame_us_ = now_us + kFramePeriodUs;
  host.Present(*this);
}

void Machine::Idle(std::optional<uint64_t> deadline_us) {
  PresentIfDue();
  if (clock.IsVirtual()) {
    if (deadline_us) clock.AdvanceTo(*deadline_us);
    return;
  }
  if (deadline_us && *deadline_us < clock.NowUs() + kShortestSleepUs) return;
  host.WaitForInput(*this, frame_dirty_ ? Earliest(deadline_us, next_frame_us_) : deadline_us);
}

bool Machine::QuietRepeat(PollKind kind, uint32_t answer) {
  LastPoll& last = last_polls_[static_cast<std::size_t>(kind)];
  const bool quiet = last.activity == activity_ && last.answer == answer;
  last = {activity_, answer};
  return quiet;
}

// A program polling the status waits on some of its bits. A bit it has
// seen turn both ways while it went on polling is not one of them: a loop
// waiting for the vertical retrace sleeps past the horizontal ones.
std::optional<uint8_t> Machine::QuietStatusRepeat(uint8_t status) {
  StatusPolls& polls = status_polls_;
  if (polls.activity != activity_) {
    polls = {activity_, status, 0, 0};
    return std::nullopt;
  }
  const uint8_t turned = static_cast<uint8_t>(status ^ polls.last);
  polls.turned_twice |= polls.turned_once & turned;
  polls.turned_once |= turned;
  polls.last = status;
  if (turned != 0) return std::nullopt;
  const uint8_t watched = static_cast<uint8_t>(kStatusBits & ~polls.turned_twice);
  return watched != 0 ? watched : kStatusBits;
}

void Machine::Delay(uint32_t delay_ms) {
  NoteActivity();
  const uint64_t deadline = clock.NowUs() + static_cast<uint64_t>(delay_ms) * 1000;
  while (clock.NowUs() < deadline) {
    host.PumpInput(*this);
    Idle(deadline);
  }
}

bool Machine::DeliverKey(KeyPair key) {
  NoteActivity();
  if (key == kCtrlBreakPair) {
    // The keyboard BIOS empties its buffer and calls int 1Bh, whose handler
    // records the break while the console checks for it.
    keyboard.clear();
    if (console.break_check) console.break_pending = true;
  }
  if (keyboard.size() >= kKeyboardBufferKeys) return false;
  keyboard.push_back(key);
  return true;
}
