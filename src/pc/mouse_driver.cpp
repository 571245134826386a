// Interrupt 33h: the mouse driver, present only when the host has a mouse.
// In text mode it reports positions on the 8x8 grid of the text cells.
#include "pc/mouse_driver.h"

#include <algorithm>
#include <array>

#include "pc/host.h"
#include "pc/interrupts.h"
#include "pc/machine.h"

namespace {
constexpr uint16_t kDriverInstalled = 0xFFFF;
constexpr uint16_t kButtonCount = 2;
constexpr int kCentreX = 320, kCentreY = 100;
constexpr int kMaxX = 639, kMaxY = 199;
constexpr int kCellPixels = 8;

uint16_t OnCellGrid(int pixel) { return static_cast<uint16_t>(pixel - pixel % kCellPixels); }

void Reset(Machine& machine, InterruptRegisters& regs) {
  machine.NoteActivity();
  MouseDriverState& mouse = machine.mouse;
  mouse.min_x = 0, mouse.max_x = kMaxX, mouse.min_y = 0, mouse.max_y = kMaxY;
  mouse.x = kCentreX, mouse.y = kCentreY;
  mouse.mickeys_x = mouse.mickeys_y = 0;
  mouse.presses = {};
  mouse.press_x = {};
  mouse.press_y = {};
  regs.AX = kDriverInstalled;
  regs.BX = kButtonCount;
}

// A poll: what the host has delivered comes in first, and asking again with
// nothing changed sleeps until something can have.
void PositionAndButtons(Machine& machine, InterruptRegisters& regs) {
  machine.ServiceInput(InputSource::Mouse);
  MouseDriverState& mouse = machine.mouse;
  regs.BX = mouse.buttons;
  regs.CX = OnCellGrid(mouse.x);
  regs.DX = OnCellGrid(mouse.y);
  const uint32_t answer = static_cast<uint32_t>(regs.BX) << 24 | regs.CX << 12 | regs.DX;
  if (machine.QuietRepeat(PollKind::MouseState, answer)) machine.Idle(machine.NextInputDue());
}

void SetPosition(Machine& machine, InterruptRegisters& regs) {
  machine.NoteActivity();
  MouseDriverState& mouse = machine.mouse;
  mouse.x = std::clamp(static_cast<int>(regs.CX), mouse.min_x, mouse.max_x);
  mouse.y = std::clamp(static_cast<int>(regs.DX), mouse.min_y, mouse.max_y);
}

// The press counter of one button, given back and started again from 0.
// Script steps are not played here: a loop that drains the counter must end.
void PressInformation(Machine& machine, InterruptRegisters& regs) {
  machine.host.PumpInput(machine);
  MouseDriverState& mouse = machine.mouse;
  const uint16_t button = regs.BX;
  regs.AX = mouse.buttons;
  if (button >= kButtonCount) {
    regs.BX = regs.CX = regs.DX = 0;
    return;
  }
  regs.BX = mouse.presses[button];
  regs.CX = OnCellGrid(mouse.press_x[button]);
  regs.DX = OnCellGrid(mouse.press_y[button]);
  mouse.presses[button] = 0;
}

struct DriverFunction {
  uint16_t number;
  void (*serve)(Machine&, InterruptRegisters&);
};
constexpr auto kFunctions = std::to_array<DriverFunction>({
    {0x0000, Reset},
    {0x0003, PositionAndButtons},
    {0x0004, SetPosition},
    {0x0005, PressInformation},
});
}  // namespace

void MouseDriverService(Machine& machine, InterruptRegisters& regs) {
  if (!machine.mouse.installed) return;
  for (const DriverFunction& function : kFunctions) {
    if (function.number == regs.AX) {
      function.serve(machine, regs);
      return;
    }
  }
}
