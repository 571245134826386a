// Interrupt 33h: the mouse driver, present only when the host has a mouse.
#include "platform/interrupts.h"
#include "platform/machine.h"

void MouseDriverService(Machine& machine, InterruptRegisters& regs) {
  if (!machine.mouse.installed) return;
  if (regs.AX == 0x0000) {
    regs.AX = 0xFFFF;
    regs.BX = 2;
  }
}
