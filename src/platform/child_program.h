#pragma once
#include "platform/machine.h"
#include "platform/registers.h"

// Function 4Bh: loads and runs a .COM program in this machine's memory.
void ExecuteChildProgram(Machine& machine, InterruptRegisters& regs);
// Function 29h: parses a file name into a file control block.
void ParseFcbName(Machine& machine, InterruptRegisters& regs);
