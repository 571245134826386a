#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

// Paints a crunched text-screen image into screen memory. `destination` is
// the cell where row 1 starts; `length` counts every byte of the stream.
void UncrunchScreen(const uint8_t* source, FarPointer destination, uint16_t length);
