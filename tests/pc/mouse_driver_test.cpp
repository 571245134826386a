/*
 * Calls interrupt 33h with chosen registers and checks the answers, while motion and button events
 * from the host side change the same machine's mouse state between calls. CallInterrupt takes no
 * machine, so each test builds one before its first call; a reset then puts the pointer at (320,
 * 100). The last tests count host waits and follow an input script, both of which depend on how
 * often the position is polled.
 */
#include <gtest/gtest.h>

#include "pc/interrupts.h"
#include "pc/mouse_input.h"
#include "support/fake_host.h"

namespace {
// The registers come back as the call left them, so a function that is not served returns its own
// arguments.
InterruptRegisters Mouse(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  InterruptRegisters regs;
  regs.AX = function;
  regs.BX = bx;
  regs.CX = cx;
  regs.DX = dx;
  CallInterrupt(0x33, regs);
  return regs;
}

// Members are built in this order: the machine needs the host, and the binding needs the machine.
// Destruction runs the other way, so the binding ends first.
struct DriverMachine {
  explicit DriverMachine(bool mouse = true, bool virtual_clock = true)
      : host(mouse, virtual_clock), machine(host), binding(machine) {}
  FakeHost host;
  Machine machine;
  MachineBinding binding;
};

TEST(MouseDriver, ResetCentresAPointerWithTwoButtons) {
  DriverMachine test;
  // Without this press the counter would be zero anyway, and the last check would prove nothing
  // about the reset.
  MouseButtonChange(test.machine, 0, true);
  MouseButtonChange(test.machine, 0, false);
  const InterruptRegisters reset = Mouse(0x0000);
  EXPECT_EQ(reset.AX, 0xFFFF);
  EXPECT_EQ(reset.BX, 2);
  const InterruptRegisters state = Mouse(0x0003);
  EXPECT_EQ(state.BX, 0);
  EXPECT_EQ(state.CX, 320);
  EXPECT_EQ(state.DX, 96);  // 100, on the cell grid
  EXPECT_EQ(test.machine.mouse.y, 100);
  EXPECT_EQ(Mouse(0x0005, 0).BX, 0);  // the reset cleared the press counter
}

TEST(MouseDriver, AbsentWithoutAMouse) {
  DriverMachine test(false);
  EXPECT_EQ(Mouse(0x0000).AX, 0);
  // The vector of interrupt 33h starts at 33h * 4 = CCh; these two bytes are its offset word.
  EXPECT_EQ(test.machine.memory->at(0x33 * 4), 0);
  EXPECT_EQ(test.machine.memory->at(0x33 * 4 + 1), 0);
}

TEST(MouseDriver, PositionsAreSetWithinTheRangeAndReadOnTheCellGrid) {
  DriverMachine test;
  Mouse(0x0000);
  struct Case { uint16_t x, y, read_x, read_y; };
  // Answers round down to a multiple of 8: 319 gives 39 * 8 = 312. Positions out of range are held
  // to 639 and 199 first, so 5000, 900 reads as 632, 192.
  for (const Case c : {Case{319, 103, 312, 96}, Case{0, 0, 0, 0}, Case{7, 7, 0, 0},
                       Case{8, 15, 8, 8}, Case{639, 199, 632, 192}, Case{5000, 900, 632, 192}}) {
    Mouse(0x0004, 0, c.x, c.y);
    const InterruptRegisters state = Mouse(0x0003);
    EXPECT_EQ(state.CX, c.read_x) << c.x;
    EXPECT_EQ(state.DX, c.read_y) << c.y;
  }
  MouseMotionPixels(test.machine, -2000, -2000);
  EXPECT_EQ(Mouse(0x0003).CX, 0);
  MouseMotionPixels(test.machine, 2000, 2000);
  EXPECT_EQ(Mouse(0x0003).CX, 632);
  EXPECT_EQ(Mouse(0x0003).DX, 192);
}

TEST(MouseDriver, PressCountersAreGivenBackAndStartAgain) {
  DriverMachine test;
  Machine& machine = test.machine;
  Mouse(0x0000);
  MouseMotionPixels(machine, -100, 20);  // (220, 120)
  MouseButtonChange(machine, 0, true);
  MouseButtonChange(machine, 0, true);  // still down: no new press
  MouseButtonChange(machine, 0, false);
  MouseMotionPixels(machine, 13, 0);  // (233, 120)
  MouseButtonChange(machine, 0, true);
  const InterruptRegisters left = Mouse(0x0005, 0);
  EXPECT_EQ(left.BX, 2);
  EXPECT_EQ(left.AX, 1);  // left down now
  // The position is that of the last press, 233 rounded down to 232; the first press, at 220,
  // would read as 216.
  EXPECT_EQ(left.CX, 232);
  EXPECT_EQ(left.DX, 120);
  EXPECT_EQ(Mouse(0x0005, 0).BX, 0);
  const InterruptRegisters right = Mouse(0x0005, 1);
  EXPECT_EQ(right.BX, 0);
  MouseButtonChange(machine, 1, true);
  EXPECT_EQ(Mouse(0x0005, 1).BX, 1);
  // Bit 0 is the left button, held since its second press, and bit 1 the right: 1 + 2 = 3.
  EXPECT_EQ(Mouse(0x0003).BX, 3);
  // A button the driver has not: no presses, nowhere; the buttons down still.
  const InterruptRegisters third = Mouse(0x0005, 2, 7, 7);
  EXPECT_EQ(third.AX, 3);
  EXPECT_EQ(third.BX, 0);
  EXPECT_EQ(third.CX, 0);
  EXPECT_EQ(third.DX, 0);
}

// What the program never calls (showing the pointer, the ranges, ...) is
// not served: the registers stay as they were.
TEST(MouseDriver, OtherFunctionsAreNotServed) {
  DriverMachine test;
  Mouse(0x0000);
  for (const uint16_t function : {0x0001, 0x0002, 0x0007, 0x0021}) {
    const InterruptRegisters regs = Mouse(function, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(regs.AX, function);
    EXPECT_EQ(regs.BX, 0x1111);
    EXPECT_EQ(regs.CX, 0x2222);
    EXPECT_EQ(regs.DX, 0x3333);
  }
}

TEST(MouseDriver, PositionPollSleepsWhenNothingChanged) {
  DriverMachine test(true, false);
  Machine& machine = test.machine;
  Mouse(0x0000);
  Mouse(0x0003);
  EXPECT_EQ(test.host.waits, 0);
  // Nothing has changed since the poll before, so this one waits.
  Mouse(0x0003);
  EXPECT_EQ(test.host.waits, 1);
  MouseMotionMickeys(machine, 8, 0);
  EXPECT_EQ(Mouse(0x0003).CX, 328);
  EXPECT_EQ(test.host.waits, 1);
  Mouse(0x0004, 0, 100, 100);
  Mouse(0x0003);
  EXPECT_EQ(test.host.waits, 1);  // setting the position was work done
  Mouse(0x0003);
  EXPECT_EQ(test.host.waits, 2);
}

TEST(MouseDriver, PositionPollPlaysTheScriptOneStepAtATime) {
  TestMachine test(true, "move:16,-8 ldown Enter");
  Mouse(0x0000);
  // The poll plays its step before it answers. The move counts pixels: 320 + 16 = 336, and 100 - 8
  // = 92, which reads as 88.
  InterruptRegisters state = Mouse(0x0003);
  EXPECT_EQ(state.CX, 336);
  EXPECT_EQ(state.DX, 88);
  EXPECT_EQ(state.BX, 0);
  state = Mouse(0x0003);
  EXPECT_EQ(state.BX, 1);
  EXPECT_TRUE(test.machine.keyboard.empty());
  Mouse(0x0003);
  EXPECT_EQ(test.machine.keyboard.size(), 1u);
}
}  // namespace
