#pragma once
#include "platform/machine.h"
#include "platform/registers.h"

// Function 4Bh: loads and runs a .COM program in this machine's memory.
void ExecuteChildProgram(Machine& machine, InterruptRegisters& regs);
