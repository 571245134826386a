/*
 * Runs a host's wait as a loop: input ends it first, then the deadline; otherwise it draws what is
 * due or sleeps, reading the clock afresh each round.
 */
#include "hosts/display/paced_wait.h"

void WaitPaced(Machine& machine, const DrawPacing& pacing, PacedScreen& screen,
               std::optional<uint64_t> deadline_us) {
  for (;;) {
    if (screen.TakeInput(machine)) return;
    const uint64_t now_us = machine.clock.NowUs();
    if (deadline_us && now_us >= *deadline_us) return;
    const std::optional<uint64_t> wake_us = pacing.NextWakeUs(deadline_us);
    if (wake_us && now_us >= *wake_us) {
      screen.DrawDue(machine);
      if (pacing.NextWakeUs(deadline_us) == wake_us) return;  // nothing moved on: let the program run
      continue;
    }
    // The wake time lies ahead here, so the subtraction cannot wrap.
    screen.SleepUpTo(machine, wake_us ? std::optional<uint64_t>(*wake_us - now_us) : std::nullopt);
  }
}
