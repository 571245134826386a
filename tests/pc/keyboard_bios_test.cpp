// Interrupt 16h over the BIOS keyboard buffer: registers and zero flag out,
// keys left in the buffer.
#include <gtest/gtest.h>

#include <string>

#include "pc/interrupts.h"
#include "support/fake_host.h"

namespace {
constexpr KeyPair kKeyA{0x1E, 'a'};

struct KeyCase {
  const char* what;
  uint16_t ax;
  bool key_waiting;
  uint16_t out_ax;
  bool zero_flag;  // after; it is set before the call
  std::size_t keys_left;
};

class KeyboardRegisters : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardRegisters, AnswerAsTheBiosDoes) {
  const KeyCase& c = GetParam();
  TestMachine test(false, NoScript{});
  if (c.key_waiting) {
    ASSERT_TRUE(test.machine.DeliverKey(kKeyA));
  }
  InterruptRegisters regs;
  regs.AX = c.ax;
  regs.Flags = kZeroFlag;
  CallInterrupt(0x16, regs);
  EXPECT_EQ(regs.AX, c.out_ax);
  EXPECT_EQ((regs.Flags & kZeroFlag) != 0, c.zero_flag);
  EXPECT_EQ(test.machine.keyboard.size(), c.keys_left);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardRegisters,
    testing::Values(KeyCase{"read_takes_the_key", 0x0000, true, 0x1E61, true, 0},
                    KeyCase{"status_shows_the_key_and_leaves_it", 0x0100, true, 0x1E61, false, 1},
                    KeyCase{"status_without_a_key", 0x0100, false, 0x0100, true, 0},
                    // What neither the program nor its loader calls is not served.
                    KeyCase{"enhanced_read", 0x1000, true, 0x1000, true, 1},
                    KeyCase{"enhanced_status", 0x1100, true, 0x1100, true, 1},
                    KeyCase{"shift_flags", 0x0200, false, 0x0200, true, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

// Fifteen keys fit; the next is refused and the first stay. Ctrl-Break
// empties the buffer and takes its place.
TEST(KeyboardBuffer, HoldsFifteenKeys) {
  TestMachine test(false, NoScript{});
  Machine& machine = test.machine;
  for (uint8_t i = 0; i < kKeyboardBufferKeys; ++i) {
    EXPECT_TRUE(machine.DeliverKey({0x1E, static_cast<uint8_t>('a' + i)})) << int{i};
  }
  EXPECT_FALSE(machine.DeliverKey(kKeyA));
  ASSERT_EQ(machine.keyboard.size(), kKeyboardBufferKeys);
  EXPECT_EQ(machine.keyboard.front().ch, 'a');
  EXPECT_EQ(machine.keyboard.back().ch, 'a' + kKeyboardBufferKeys - 1);
  EXPECT_TRUE(machine.DeliverKey(kCtrlBreakPair));
  ASSERT_EQ(machine.keyboard.size(), 1u);
  EXPECT_EQ(machine.keyboard.front(), kCtrlBreakPair);
}
}  // namespace
