/*
 * Runs WaitPaced against a fake screen on the machine's virtual clock, so waits take no real time
 * and draws and sleeps can be compared to the microsecond. WaitPaced is given the same DrawPacing
 * that the fake asks what is due and tells what was drawn. SetUp draws a first frame at kStartUs,
 * which holds the next draw back until kStartUs + kDrawIntervalUs; the expected times count from
 * there.
 */
#include "hosts/display/paced_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_host.h"

namespace {

constexpr uint64_t kStartUs = 1'000'000;

// A screen on the machine's virtual clock: sleeps move the clock on, and
// input arrives at the times the test gives.
class FakeScreen : public PacedScreen {
 public:
  explicit FakeScreen(DrawPacing& pacing) : pacing_(pacing) {}

  bool TakeInput(Machine& machine) override {
    if (!input_at_us || machine.clock.NowUs() < *input_at_us) return false;
    // Input is taken once, so the next call finds none.
    input_at_us.reset();
    return true;
  }
  void DrawDue(Machine& machine) override {
    // Counted before can_draw is looked at, so that asks which lead to no draw show up too.
    ++draws_asked;
    if (!can_draw) return;
    const uint64_t now_us = machine.clock.NowUs();
    if (pacing_.Due(machine, now_us)) {
      draws_at_us.push_back(now_us);
      // Without this the pacing would go on owing the same change, and the next draw would not be
      // held back.
      pacing_.Drawn(machine, now_us);
    }
  }
  void SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) override {
    // Notes the time asked for, not the time slept, since input may cut the sleep short below.
    sleeps.push_back(left_us);
    const uint64_t now_us = machine.clock.NowUs();
    if (input_at_us && (!left_us || *input_at_us < now_us + *left_us)) {
      machine.clock.AdvanceTo(*input_at_us);
    } else if (left_us) {
      machine.clock.AdvanceTo(now_us + *left_us);
    } else {
      // With no input and no time limit the sleep would never end; the exception fails the test
      // instead of leaving it hanging.
      throw SleepsForever{};
    }
  }

  struct SleepsForever {};
  bool can_draw = true;  // else what is due stays owed
  int draws_asked = 0;
  std::optional<uint64_t> input_at_us;
  std::vector<uint64_t> draws_at_us;
  std::vector<std::optional<uint64_t>> sleeps;

 private:
  DrawPacing& pacing_;
};

class PacedWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No cursor: nothing on the screen turns by itself.
    machine.video.cursor_start = 14;
    machine.video.cursor_end = 13;
    machine.clock.AdvanceTo(kStartUs);
    screen.DrawDue(machine);
  }
  uint64_t NowUs() const { return machine.clock.NowUs(); }

  TestMachine test{false, NoScript{}};
  Machine& machine = test.machine;
  // Declared before the screen, which keeps a reference to it.
  DrawPacing pacing{kDrawIntervalUs};
  FakeScreen screen{pacing};
};

TEST_F(PacedWaitTest, InputAlreadyThereEndsTheWaitAtOnce) {
  screen.input_at_us = kStartUs;
  WaitPaced(machine, pacing, screen, kStartUs + 5 * kDrawIntervalUs);
  EXPECT_TRUE(screen.sleeps.empty());
  EXPECT_EQ(NowUs(), kStartUs);
}

// What the host drew over itself is drawn again, whole, once the gate opens.
TEST_F(PacedWaitTest, AForgottenScreenIsDrawnWholeAtTheNextDrawInterval) {
  pacing.Forget();
  EXPECT_EQ(pacing.NextWakeUs(std::nullopt), kStartUs + kDrawIntervalUs);
  WaitPaced(machine, pacing, screen, kStartUs + 40'000);
  EXPECT_EQ(screen.draws_at_us, (std::vector<uint64_t>{kStartUs, kStartUs + kDrawIntervalUs}));
  pacing.Forget();
  // Asked directly, because draws_at_us keeps times and not whether the frame was whole.
  const std::optional<FrameChange> change = pacing.Due(machine, kStartUs + 2 * kDrawIntervalUs);
  ASSERT_TRUE(change.has_value());
  EXPECT_TRUE(change->whole);
}

TEST_F(PacedWaitTest, DeadlinePastEndsTheWaitAtOnce) {
  WaitPaced(machine, pacing, screen, kStartUs);
  EXPECT_TRUE(screen.sleeps.empty());
}

TEST_F(PacedWaitTest, NothingOwedSleepsOnceToTheDeadline) {
  WaitPaced(machine, pacing, screen, kStartUs + 40'000);
  EXPECT_EQ(screen.sleeps, (std::vector<std::optional<uint64_t>>{40'000}));
  EXPECT_EQ(NowUs(), kStartUs + 40'000);
}

TEST_F(PacedWaitTest, NothingOwedAndNoDeadlineSleepsUntilInput) {
  screen.input_at_us = kStartUs + 3'000'000;
  WaitPaced(machine, pacing, screen, std::nullopt);
  EXPECT_EQ(screen.sleeps, (std::vector<std::optional<uint64_t>>{std::nullopt}));
  EXPECT_EQ(NowUs(), kStartUs + 3'000'000);
  EXPECT_EQ(screen.draws_at_us.size(), 1u);  // only the first frame
}

TEST_F(PacedWaitTest, AChangePutOffIsDrawnOneDrawIntervalAfterTheLastDraw) {
  machine.clock.AdvanceTo(kStartUs + 1'000);
  PokeScreenCell(3, 4, 'A');
  screen.DrawDue(machine);  // too soon after the first frame: put off
  ASSERT_EQ(screen.draws_at_us.size(), 1u);
  const uint64_t deadline_us = kStartUs + 100'000;
  WaitPaced(machine, pacing, screen, deadline_us);
  EXPECT_EQ(screen.draws_at_us, (std::vector<uint64_t>{kStartUs, kStartUs + kDrawIntervalUs}));
  // The first sleep ends when the gate opens, 1'000 of the interval having passed already, and the
  // second covers the rest. With that 1'000 they add up to the 100'000 of the deadline.
  EXPECT_EQ(screen.sleeps, (std::vector<std::optional<uint64_t>>{kDrawIntervalUs - 1'000,
                                                                 deadline_us - kStartUs - kDrawIntervalUs}));
  EXPECT_EQ(NowUs(), deadline_us);
}

// A change undone before its time draws nothing, and nothing is owed for it.
TEST_F(PacedWaitTest, AChangeUndoneWhileItWasPutOffIsNotDrawn) {
  machine.clock.AdvanceTo(kStartUs + 1'000);
  const uint8_t before = ScreenChar(machine, 4, 5);
  PokeScreenCell(3, 4, 'A');
  screen.DrawDue(machine);
  EXPECT_EQ(pacing.NextWakeUs(std::nullopt), kStartUs + kDrawIntervalUs);
  PokeScreenCell(3, 4, before);
  const uint64_t deadline_us = kStartUs + 100'000;
  WaitPaced(machine, pacing, screen, deadline_us);
  EXPECT_EQ(screen.draws_at_us, (std::vector<uint64_t>{kStartUs}));
  // The wait still wakes when the gate opens, as the change was owed when it began; it then finds
  // the screen as drawn and sleeps on to the deadline.
  EXPECT_EQ(screen.sleeps, (std::vector<std::optional<uint64_t>>{kDrawIntervalUs - 1'000,
                                                                 deadline_us - kStartUs - kDrawIntervalUs}));
  EXPECT_EQ(pacing.NextWakeUs(std::nullopt), std::nullopt);
}

// A screen that cannot draw what is due now lets the program run on rather
// than ask again and again.
TEST_F(PacedWaitTest, WhatCannotBeDrawnNowDoesNotHoldTheProgram) {
  machine.clock.AdvanceTo(kStartUs + 1'000);
  PokeScreenCell(3, 4, 'A');
  screen.DrawDue(machine);
  machine.clock.AdvanceTo(kStartUs + kDrawIntervalUs);
  screen.can_draw = false;
  const int asked = screen.draws_asked;
  WaitPaced(machine, pacing, screen, kStartUs + 100'000);
  // The gate is open and the change is due, yet one refused ask ends the wait with the clock
  // unmoved. The change stays owed, so the wake time is still the gate's opening.
  EXPECT_EQ(screen.draws_asked, asked + 1);
  EXPECT_TRUE(screen.sleeps.empty());
  EXPECT_EQ(NowUs(), kStartUs + kDrawIntervalUs);
  EXPECT_EQ(pacing.NextWakeUs(std::nullopt), kStartUs + kDrawIntervalUs);
}

TEST_F(PacedWaitTest, InputWhileAChangeIsPutOffEndsTheWaitUndrawn) {
  machine.clock.AdvanceTo(kStartUs + 1'000);
  PokeScreenCell(3, 4, 'A');
  screen.DrawDue(machine);
  // Falls inside the sleep towards the gate's opening, so the fake stops the clock here.
  screen.input_at_us = kStartUs + 2'000;
  WaitPaced(machine, pacing, screen, std::nullopt);
  EXPECT_EQ(NowUs(), kStartUs + 2'000);
  EXPECT_EQ(screen.draws_at_us.size(), 1u);
}

TEST_F(PacedWaitTest, ABlinkingCursorIsDrawnAtItsTurnsUntilTheDeadline) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  const uint64_t shown_us = kStartUs + kDrawIntervalUs;
  machine.clock.AdvanceTo(shown_us);
  screen.DrawDue(machine);  // the cursor appears
  ASSERT_EQ(screen.draws_at_us.size(), 2u);
  const std::optional<uint64_t> first_turn_us = pacing.NextWakeUs(std::nullopt);
  ASSERT_TRUE(first_turn_us);
  // The turn is drawn at its own moment, and 1'000 more is too short for a further turn.
  const uint64_t deadline_us = *first_turn_us + 1'000;
  WaitPaced(machine, pacing, screen, deadline_us);
  EXPECT_EQ(screen.draws_at_us, (std::vector<uint64_t>{kStartUs, shown_us, *first_turn_us}));
  EXPECT_EQ(NowUs(), deadline_us);
}

}  // namespace
