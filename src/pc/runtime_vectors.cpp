/*
 * Installs the runtime's interrupt handlers and trades them with the system's, using
 * original_vectors as the store for whichever set is not in force.
 */
#include "pc/runtime_vectors.h"

#include <array>

#include "pc/machine.h"
#include "pc/memory_map.h"
#include "pc/vector_table.h"

namespace {
// The interrupt vectors the program's runtime takes over for its life.
constexpr auto kRuntimeVectors = std::to_array<uint8_t>({0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34,
                                                         0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
                                                         0x3C, 0x3D, 0x3E, 0x3F, 0x75});

}  // namespace

void TakeRuntimeVectors(Machine& machine) {
  for (uint8_t vector : kRuntimeVectors) {
    machine.original_vectors[vector] = ReadVector(machine, vector);
    // Each vector gets its own address, four bytes apart: 21h points 0x10 + 0x84 = 0x94 past the
    // start of the runtime code.
    WriteVector(machine, vector,
                {kRuntimeCode.segment, static_cast<uint16_t>(kRuntimeCode.offset + 0x0010 + vector * 4)});
  }
}

// A second call undoes the first; the vectors must have been taken before.
void SwapInterruptVectors() {
  Machine& machine = TheMachine();
  for (uint8_t vector : kRuntimeVectors) {
    const FarPointer current = ReadVector(machine, vector);
    WriteVector(machine, vector, machine.original_vectors[vector]);
    machine.original_vectors[vector] = current;
  }
}
