#pragma once
#include "pc/machine.h"
#include "pc/registers.h"

// Function 4Bh: loads and runs a .COM program in this machine's memory.
void ExecuteChildProgram(Machine& machine, InterruptRegisters& regs);
