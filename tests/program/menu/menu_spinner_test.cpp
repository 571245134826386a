#include "program/menu/menu_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "program/menu/menu_bar.h"
#include "program/menu/menu_call.h"
#include "program/menu/menu_test_support.h"
#include "program/menu/pull_down_menu.h"
#include "pc/console.h"
#include "pc/program_exit.h"

namespace {
const MenuDefinition kDefinition =
    MakeDefinition({"\\File", "Open", "Save as", "Close", "\\Help", "\\\\"});
constexpr uint8_t kWhiteOnCyan = 0x3F;

class MenuSpinnerTest : public MenuTest {
 protected:
  MenuSpinnerTest() { Start(); }
  void Prepare(uint8_t main, bool open) {
    main_pick = main;
    call.MenuSpinner = MenuSpinnerCodes{};
    call.FrameChars = ChooseMenuFrameChars(MenuSettings.Style);
    ParseMenuDefinition(kDefinition, call.Parsed);
    SaveMenuScreen(call);
    for (MainPickEntry& entry : call.Parsed.Slots.Items) entry.LastItem = 2;
    DrawMenuBar(call);
    if (open) {
      call.PulledDown = true;
      DropSubMenu(call);
    }
  }
  uint8_t main_pick = 1, sub_pick = 1;
  MenuCall call{main_pick, sub_pick};
};

TEST_F(MenuSpinnerTest, CodesTurnWithinTheirGlyphsOnTheHighlightedRow) {
  Prepare(1, true);
  ASSERT_EQ(sub_pick, 2);
  // File's box: columns 2 to 12, item 2 on row 6.
  uint8_t left = call.MenuSpinner.Left, right = call.MenuSpinner.Right;
  EXPECT_EQ(left, 150);
  EXPECT_EQ(right, 158);
  const uint64_t start_us = machine().clock.NowUs();
  for (int step = 1; step <= 60; ++step) {
    MenuIdleStep(call);
    left = left == 163 ? 150 : left + 1;
    right = right == 150 ? 163 : right - 1;
    ASSERT_EQ(call.MenuSpinner.Left, left) << step;
    ASSERT_EQ(call.MenuSpinner.Right, right) << step;
    ASSERT_GE(call.MenuSpinner.Left, 150);
    ASSERT_LE(call.MenuSpinner.Left, 163);
    ASSERT_GE(call.MenuSpinner.Right, 150);
    ASSERT_LE(call.MenuSpinner.Right, 163);
    ASSERT_EQ(ScreenChar(machine(), 3, 6), left) << step;
    ASSERT_EQ(ScreenChar(machine(), 11, 6), right) << step;
  }
  EXPECT_EQ(ScreenAttr(machine(), 3, 6), kWhiteOnCyan);
  EXPECT_EQ(ScreenAttr(machine(), 11, 6), kWhiteOnCyan);
  EXPECT_EQ(ScreenText(machine(), 4, 6, 7), "Save as");
  EXPECT_EQ(machine().clock.NowUs() - start_us, 60u * 25'000);
}

TEST_F(MenuSpinnerTest, NothingIsDrawnWithoutABox) {
  for (const auto& [main, open] : {std::pair{uint8_t{1}, false}, std::pair{uint8_t{2}, true}}) {
    Prepare(main, open);
    const std::vector<uint8_t> before = TextScreenBytes(machine());
    for (int step = 0; step < 30; ++step) MenuIdleStep(call);
    EXPECT_EQ(TextScreenBytes(machine()), before) << int{main};
    EXPECT_EQ(call.MenuSpinner.Left, 150 + 30 % 14);
    FreeMenuScreen(call);
  }
}

TEST_F(MenuSpinnerTest, EveryCallStartsTheSpinnersAfresh) {
  for (int run = 0; run < 2; ++run) {
    // A snapshot step after the wait: the run ends when the script is used up.
    Start("wait:50 snap");
    uint8_t main = 1, sub = 3;
    EXPECT_THROW(PullDownMenu(kDefinition, main, sub), ProgramExit);
    // Two idle steps of 25 ms: 150 + 2 and 158 - 2, on item 3's row.
    EXPECT_EQ(ScreenChar(machine(), 3, 7), 152);
    EXPECT_EQ(ScreenChar(machine(), 11, 7), 156);
    EXPECT_EQ(ScreenAttr(machine(), 11, 7), kWhiteOnCyan);
  }
}

// Sleeps until the deadline, as the window and terminal hosts do.
class SleepingHost : public FakeHost {
 public:
  SleepingHost() : FakeHost(false, false) {}
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    FakeHost::WaitForInput(machine, deadline_us);
    if (!deadline_us) {
      ++waits_without_deadline;
      return;
    }
    const uint64_t now = machine.clock.NowUs();
    if (*deadline_us > now)
      std::this_thread::sleep_for(std::chrono::microseconds(*deadline_us - now));
  }
  int waits_without_deadline = 0;
};

// Notes when it was first asked to wait, and until when.
class FirstWaitHost : public FakeHost {
 public:
  FirstWaitHost() : FakeHost(false, false) {}
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    if (waits == 0) first_wait_at_us = machine.clock.NowUs();
    FakeHost::WaitForInput(machine, deadline_us);
  }
  uint64_t first_wait_at_us = 0;
};

TEST(MenuIdleCost, AnIdleStepHandsTheHostA25MillisecondWait) {
  FirstWaitHost host;
  Machine machine(host);
  MachineBinding binding(machine);
  uint8_t main = 1, sub = 1;
  MenuCall call{main, sub};
  const uint64_t start_us = machine.clock.NowUs();
  MenuIdleStep(call);
  // The machine's clock is the real one here. The step's 25 ms run from a
  // moment between the start and the first wait, however long the
  // scheduler kept the test from running in between.
  EXPECT_GE(machine.clock.NowUs() - start_us, 25'000u);
  ASSERT_GT(host.waits, 0);
  ASSERT_TRUE(host.last_deadline_us.has_value());
  EXPECT_GE(*host.last_deadline_us, start_us + 25'000);
  EXPECT_LE(*host.last_deadline_us, host.first_wait_at_us + 25'000);
}

TEST(MenuIdleCost, AnIdleMenuSleepsInsteadOfSpinning) {
  SleepingHost host;
  ScriptedHost scripted(host, {ParseKeyScript("wait:200 Enter", false).steps});
  Machine machine(scripted);
  MachineBinding binding(machine);
  StartConsole();
  SetMenuDefaults();
  uint8_t main = 1, sub = 1;
  const auto wall_start = std::chrono::steady_clock::now();
  PullDownMenu(kDefinition, main, sub);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  EXPECT_EQ(main, 1);
  EXPECT_GE(wall, 0.2);
  // About one wait per 25 ms step; a spinning loop would ask thousands of
  // times. The count holds on a machine of any speed; the CPU time is
  // ormbench's figure.
  EXPECT_LE(host.waits, 2 * (200 / 25 + 2));
  EXPECT_EQ(host.waits_without_deadline, 0);
}
}  // namespace
