#pragma once
#include <cstdint>

class Machine;

// What a video BIOS mode set does to the adapter: clears video memory,
// reloads the built-in font and the default palette, homes the cursor.
void SetVideoModeState(Machine& machine, uint8_t mode);
uint16_t TextSegmentOf(const Machine& machine);
