#pragma once
#include <cstdint>

// A real-mode address as the program holds it: segment and offset.
struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;
};
