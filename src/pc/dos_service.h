#pragma once
#include "pc/registers.h"

class Machine;

// Interrupt 21h: the DOS functions the program and its child use, over the
// files of the current directory. The program reaches them through
// dos_calls.h, a child program through its own int 21h.
void DosService(Machine& machine, InterruptRegisters& regs);
