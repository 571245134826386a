#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pc/console.h"
#include "pc/mouse_input.h"
#include "support/fake_host.h"

namespace {
// Motion in mickeys: 8 to 8 pixels across, 16 to 8 pixels down; what is
// below a pixel is kept for the next motion.
TEST(MouseMotion, MickeysBecomePixels) {
  struct Case { std::vector<std::pair<int, int>> motions; int x, y; };
  const Case cases[] = {
      {{{8, 16}}, 108, 108},
      {{{1, 1}}, 101, 100},
      {{{1, 1}, {0, 1}}, 101, 101},
      {{{-3, -3}}, 97, 99},
      {{{-3, -3}, {0, -1}}, 97, 98},
      {{{40, -80}}, 140, 60},
      {{{5000, 5000}}, 639, 199},
  };
  for (const Case& c : cases) {
    TestMachine test(true);
    test.machine.mouse.x = 100;
    test.machine.mouse.y = 100;
    for (const auto& [mx, my] : c.motions) MouseMotionMickeys(test.machine, mx, my);
    EXPECT_EQ(test.machine.mouse.x, c.x) << c.motions.size() << " " << c.motions[0].first;
    EXPECT_EQ(test.machine.mouse.y, c.y) << c.motions.size() << " " << c.motions[0].second;
  }
}

TEST(MouseMotion, MotionBelowAPixelIsNoChange) {
  TestMachine test(true);
  const int y = test.machine.mouse.y;
  MouseMotionMickeys(test.machine, 0, 1);
  EXPECT_EQ(test.machine.mouse.y, y);
  MouseMotionMickeys(test.machine, 0, 1);
  EXPECT_EQ(test.machine.mouse.y, y + 1);
}

TEST(MouseButtonsInput, OnlyAPressCounts) {
  TestMachine test(true);
  MouseDriverState& mouse = test.machine.mouse;
  MouseButtonChange(test.machine, 1, true);
  MouseButtonChange(test.machine, 1, true);
  EXPECT_EQ(mouse.buttons, 2);
  EXPECT_EQ(mouse.presses[1], 1);
  MouseButtonChange(test.machine, 1, false);
  EXPECT_EQ(mouse.buttons, 0);
  EXPECT_EQ(mouse.presses[1], 1);
  EXPECT_EQ(mouse.presses[0], 0);
}
}  // namespace

namespace {
// A scripted mouse step the program never looks at does not hold the
// script up: a reader of keys alone still gets the keys after it.
TEST(MouseScriptPacing, KeyReaderIsNotStalledByMouseSteps) {
  TestMachine test(true, "move:8,0 ldown Enter");
  StartConsole();
  EXPECT_EQ(ConsoleReadKey(), 13);
  EXPECT_EQ(test.machine.mouse.buttons, 1);
}
}  // namespace
