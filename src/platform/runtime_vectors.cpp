/*
 * Points the runtime's interrupt vectors at its own code and exchanges them with the saved ones on
 * request. TakeRuntimeVectors must run first, as it fills original_vectors, which
 * SwapInterruptVectors writes into the table.
 */
#include "platform/runtime_vectors.h"

#include <array>

#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/memory_map.h"

namespace {
// The interrupt vectors the program's runtime takes over for its life.
constexpr auto kRuntimeVectors = std::to_array<uint8_t>({0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34,
                                                         0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
                                                         0x3C, 0x3D, 0x3E, 0x3F, 0x75});

// Each vector is an offset word followed by a segment word: 21h has its offset at 0084h and its
// segment at 0086h.
uint32_t ReadVector(uint8_t vector) {
  return (static_cast<uint32_t>(PeekWord(0, static_cast<uint16_t>(vector * 4 + 2))) << 16) |
         PeekWord(0, static_cast<uint16_t>(vector * 4));
}

void WriteVector(uint8_t vector, uint32_t value) {
  PokeWord(0, static_cast<uint16_t>(vector * 4), static_cast<uint16_t>(value));
  PokeWord(0, static_cast<uint16_t>(vector * 4 + 2), static_cast<uint16_t>(value >> 16));
}
}  // namespace

void TakeRuntimeVectors(Machine& machine) {
  for (uint8_t vector : kRuntimeVectors) {
    machine.original_vectors[vector] = ReadVector(vector);
    WriteVector(vector, (static_cast<uint32_t>(kRuntimeCode.segment) << 16) | (kRuntimeCode.offset + 0x0010u + vector * 4u));
  }
}

// original_vectors receives what was in the table, so a second call undoes the first.
void SwapInterruptVectors() {
  Machine& machine = TheMachine();
  for (uint8_t vector : kRuntimeVectors) {
    const uint32_t current = ReadVector(vector);
    WriteVector(vector, machine.original_vectors[vector]);
    machine.original_vectors[vector] = current;
  }
}
