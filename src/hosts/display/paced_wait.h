#pragma once
#include <cstdint>
#include <optional>

#include "hosts/display/draw_pacing.h"
#include "pc/machine.h"

// What a host on the real clock does for the wait it shares with the others.
class PacedScreen {
 public:
  virtual ~PacedScreen() = default;
  // Hands the machine the input that has come; true when there was some.
  virtual bool TakeInput(Machine& machine) = 0;
  // Draws what the pacing finds due.
  virtual void DrawDue(Machine& machine) = 0;
  // Sleeps until input may have come or this long has passed; with none,
  // until input.
  virtual void SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) = 0;
};

// Waits for input or the deadline, drawing what falls due meanwhile (a
// blink or cursor turn, a change put off): the program runs again as soon
// as a draw leaves nothing owed before the deadline, and never spins.
void WaitPaced(Machine& machine, const DrawPacing& pacing, PacedScreen& screen,
               std::optional<uint64_t> deadline_us);
