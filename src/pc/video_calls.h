#pragma once
#include <cstdint>

// The program's side of the video BIOS calls it makes by name.
// Function 00h: sets a mode of pc_facts.h, clearing the screen.
void SetVideoMode(uint8_t mode);
