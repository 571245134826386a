#pragma once
#include <cstdint>

#include "pc/registers.h"

class Machine;

// Issues software interrupt `number` with `regs` on the bound machine, as
// the program's intr() call does: loads the registers, runs the service and
// stores all ten back.
void CallInterrupt(uint8_t number, InterruptRegisters& regs);

// The same on a given machine; the child-program CPU enters here too.
// Returns false when no service answers that vector.
bool ServeInterrupt(Machine& machine, uint8_t number, InterruptRegisters& regs);
