#pragma once
#include <cstdint>

#include "platform/machine.h"

// Decodes a run-length coded text screen straight into screen memory.
void UncrunchScreen(const uint8_t* source, FarPointer destination, uint16_t length);
