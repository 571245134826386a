#pragma once
#include "pc/registers.h"

class Machine;

// Interrupt 16h: functions 00h and 10h wait for a key and take it from the
// buffer, 01h and 11h tell the next key without taking it.
void KeyboardBiosService(Machine& machine, InterruptRegisters& regs);
