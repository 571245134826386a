// Where the program waits: input polls, delays and the retrace status.
// A poll that finds nothing new sleeps until something can have changed,
// so busy-polling code costs the host no CPU.
#include <algorithm>

#include "platform/host.h"
#include "platform/machine.h"

void Machine::ServiceInput(InputSource source) {
  host.PumpInput(*this);
  if (keyboard.empty()) host.InputWanted(*this, source);
}

std::optional<uint64_t> Machine::NextInputDue() const { return host.NextInputDueUs(); }

void Machine::Idle(std::optional<uint64_t> deadline_us) {
  host.Present(*this);
  if (clock.IsVirtual()) {
    if (deadline_us) clock.AdvanceTo(*deadline_us);
    return;
  }
  host.WaitForInput(*this, deadline_us);
}

bool Machine::QuietRepeat(PollKind kind, uint32_t answer) {
  LastPoll& last = last_polls_[static_cast<std::size_t>(kind)];
  const bool quiet = last.activity == activity_ && last.answer == answer;
  last = {activity_, answer};
  return quiet;
}

void Machine::Delay(uint32_t delay_ms) {
  NoteActivity();
  const uint64_t deadline = clock.NowUs() + static_cast<uint64_t>(delay_ms) * 1000;
  host.Present(*this);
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
