#pragma once
#include <cstdint>
#include <span>

class Machine;

// What a video BIOS mode set does to the adapter: clears video memory,
// reloads the built-in font and the default palette, homes the cursor.
void SetVideoModeState(Machine& machine, uint8_t mode);
uint16_t TextSegmentOf(const Machine& machine);
// The 80x25 cells the adapter shows in text mode, and the 320x200 pixels of mode 13h.
std::span<const uint8_t> TextCells(const Machine& machine);
std::span<const uint8_t> GraphicsPixels(const Machine& machine);
