#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

class Machine;

// The interrupt vector table at 0000:0000: for each interrupt the far
// pointer of its handler, offset word first.
FarPointer ReadVector(const Machine& machine, uint8_t vector);
void WriteVector(Machine& machine, uint8_t vector, FarPointer handler);
// The same on the bound machine, for the program.
FarPointer InterruptVector(uint8_t vector);
