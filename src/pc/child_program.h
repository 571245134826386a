#pragma once
#include "pc/machine.h"
#include "pc/registers.h"

// Function 4Bh: loads and runs a .COM program in this machine's memory.
void ExecuteChildProgram(Machine& machine, InterruptRegisters& regs);
// Function 29h: parses a file name into a file control block.
void ParseFcbName(Machine& machine, InterruptRegisters& regs);
