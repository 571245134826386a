#include "hosts/display/draw_pacing.h"

#include <algorithm>

#include "pc/pc_facts.h"

namespace {
// The retrace polls of a fade ask for a frame many thousand times a retrace.
constexpr uint64_t kLookIntervalUs = 1000;

std::optional<uint64_t> Earliest(std::optional<uint64_t> a, uint64_t b) { return a ? std::min(*a, b) : b; }
}  // namespace

std::optional<FrameChange> DrawPacing::Due(const Machine& machine, uint64_t now_us) {
  std::optional<FrameChange> found;
  if (!change_waiting_) {
    // Text memory is quickly compared; a picture's 64000 pixels are compared
    // at most once a millisecond.
    if (machine.video.mode == kGraphicsMode && now_us < next_look_us_) {
      look_put_off_ = true;
      return std::nullopt;
    }
    look_put_off_ = false;
    next_look_us_ = now_us + kLookIntervalUs;
    found = watch_.Compare(machine, now_us);
    if (!found->Any()) {
      watch_.StillShown(now_us);
      return std::nullopt;
    }
    change_waiting_ = true;
  }
  if (!gate_.Open(now_us)) return std::nullopt;
  change_waiting_ = false;
  // A change found earlier may have grown or gone since.
  const FrameChange change = found ? *found : watch_.Compare(machine, now_us);
  if (!change.Any()) {
    watch_.StillShown(now_us);
    return std::nullopt;
  }
  return change;
}

void DrawPacing::Drawn(const Machine& machine, uint64_t now_us) {
  watch_.Take(machine, now_us);
  gate_.Drawn(now_us);
}

std::optional<uint64_t> DrawPacing::NextWakeUs(std::optional<uint64_t> deadline_us) const {
  std::optional<uint64_t> wake_us = deadline_us;
  if (change_waiting_) wake_us = Earliest(wake_us, gate_.NextDrawUs());
  if (look_put_off_) wake_us = Earliest(wake_us, next_look_us_);
  // A phase turn is drawn no sooner than a frame may be.
  if (const std::optional<uint64_t> turn_us = watch_.NextTurnUs()) {
    wake_us = Earliest(wake_us, std::max(*turn_us, gate_.NextDrawUs()));
  }
  return wake_us;
}
