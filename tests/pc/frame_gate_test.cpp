// The frame gate: what changes the picture marks the frame dirty; a poll
// that finds nothing new presents a dirty frame, at most once a frame, and
// sleeps until the next edge of the signal polled.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "pc/console.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/ports.h"
#include "support/fake_host.h"

namespace {
void PollKeyboardTwice() {
  for (int i = 0; i < 2; ++i) ConsoleKeyPressed();
}

TEST(FrameGate, ADirtyFrameIsPresentedOncePerFrameAndACleanOneNever) {
  TestMachine test(false, NoScript{});
  StartConsole();
  PollKeyboardTwice();
  const int first = test.host.presents;
  EXPECT_GE(first, 1);  // the screen the machine starts with
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first) << "nothing changed";
  PokeByte(0x2000, 0, 1);  // outside video memory
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first);
  Clock& clock = test.machine.clock;
  clock.AdvanceTo(clock.NowUs() + kFramePeriodUs);
  PokeByte(kColourTextSegment, 0, 'A');
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first + 1);
  PokeByte(kColourTextSegment, 2, 'B');
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first + 1) << "a second frame within one display frame";
  clock.AdvanceTo(clock.NowUs() + kFramePeriodUs);
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first + 2);
  PortOut(kDacWriteIndexPort, 0);
  PortOut(kDacDataPort, 10);
  clock.AdvanceTo(clock.NowUs() + kFramePeriodUs);
  PollKeyboardTwice();
  EXPECT_EQ(test.host.presents, first + 3) << "the DAC";
}

// Sleeps until the deadline it is given, as the real hosts do.
class SleepingHost : public FakeHost {
 public:
  SleepingHost() : FakeHost(false, false) {}
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    FakeHost::WaitForInput(machine, deadline_us);
    const uint64_t now = machine.clock.NowUs();
    if (deadline_us && *deadline_us > now) std::this_thread::sleep_for(std::chrono::microseconds(*deadline_us - now));
  }
};

// A loop waiting for the vertical retrace, and one waiting for its end,
// sleep past the horizontal retraces: about two sleeps a frame, where a
// sleep to each horizontal edge would be some 900. The frames counted are
// those that went by: on a loaded machine a sleep can overrun the retrace,
// and the loop rightly sleeps on to the next.
TEST(FrameGate, WaitingForTheRetraceSleepsPastTheLines) {
  SleepingHost host;
  Machine machine(host);
  MachineBinding binding(machine);
  constexpr int kFrames = 10;
  const uint64_t start_us = machine.clock.NowUs();
  for (int frame = 0; frame < kFrames; ++frame) {
    while (!(PortIn(kInputStatusPort) & kStatusVerticalRetrace)) {
    }
    while (PortIn(kInputStatusPort) & kStatusVerticalRetrace) {
    }
    PortOut(kDacWriteIndexPort, 0);  // work between the waits, as a fade does
  }
  const uint64_t frames_gone = (machine.clock.NowUs() - start_us) / kFramePeriodUs + 1;
  EXPECT_GE(frames_gone, static_cast<uint64_t>(kFrames) - 1);
  EXPECT_LE(static_cast<uint64_t>(host.waits), 3 * frames_gone);
}
// A poll repeats quietly, and may sleep, only when it gives the answer it
// gave last time with nothing done in between; each kind of poll apart.
TEST(FrameGate, OnlyTheSameAnswerWithNothingDoneIsAQuietRepeat) {
  TestMachine test(false, NoScript{});
  Machine& machine = test.machine;
  EXPECT_FALSE(machine.QuietRepeat(PollKind::KeyStatus, 0)) << "the first poll";
  EXPECT_TRUE(machine.QuietRepeat(PollKind::KeyStatus, 0));
  EXPECT_FALSE(machine.QuietRepeat(PollKind::KeyStatus, 1)) << "another answer";
  EXPECT_TRUE(machine.QuietRepeat(PollKind::KeyStatus, 1));
  EXPECT_FALSE(machine.QuietRepeat(PollKind::MouseState, 1)) << "another kind";
  EXPECT_TRUE(machine.QuietRepeat(PollKind::KeyStatus, 1));
  machine.NoteActivity();
  EXPECT_FALSE(machine.QuietRepeat(PollKind::KeyStatus, 1)) << "something done";
}
}  // namespace
