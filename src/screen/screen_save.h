#pragma once
#include <cstdint>

extern uint8_t ScreenRows;

// Takes the number of text rows from the console window.
void InitScreenSave();
