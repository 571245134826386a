/*
 * Checks that a DrawGate is open before the first draw and afterwards stays shut until a full
 * interval has passed since the time given to Drawn.
 */
#include <gtest/gtest.h>

#include "hosts/display/draw_pacing.h"

namespace {

TEST(DrawGate, OpensOnceADrawIntervalAfterEachDraw) {
  DrawGate gate(10'000);
  EXPECT_TRUE(gate.Open(0));  // nothing drawn yet
  gate.Drawn(5'000);
  struct Case {
    uint64_t now_us;
    bool open;
  };
  // 5'000 + 10'000 = 15'000, so 14'999 is still shut.
  for (const Case& c : {Case{5'000, false}, Case{14'999, false}, Case{15'000, true}, Case{40'000, true}}) {
    EXPECT_EQ(gate.Open(c.now_us), c.open) << c.now_us;
  }
  EXPECT_EQ(gate.NextDrawUs(), 15'000u);
}

TEST(DrawGate, ByDefaultKeepsEveryHostsDrawInterval) {
  DrawGate gate;
  gate.Drawn(0);
  EXPECT_FALSE(gate.Open(kDrawIntervalUs - 1));
  EXPECT_TRUE(gate.Open(kDrawIntervalUs));
}

}  // namespace
