#pragma once
#include "pc/registers.h"

class Machine;

// Interrupt 33h: functions 0 (reset), 3 (position and buttons), 4 (set the
// position) and 5 (press counts).
void MouseDriverService(Machine& machine, InterruptRegisters& regs);
