#pragma once
#include <cstdint>

#include "pc/registers.h"

class Machine;

// Interrupt 10h.
void VideoBiosService(Machine& machine, InterruptRegisters& regs);

// Writes one character at the BIOS cursor as the teletype function does:
// bell, backspace, carriage return and line feed act, the screen scrolls.
void TeletypeOutput(Machine& machine, uint8_t ch);
