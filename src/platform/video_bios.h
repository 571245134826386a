#pragma once
#include <cstdint>

class Machine;

// Writes one character at the BIOS cursor as the teletype function does:
// bell, backspace, carriage return and line feed act, the screen scrolls.
void TeletypeOutput(Machine& machine, uint8_t ch);
