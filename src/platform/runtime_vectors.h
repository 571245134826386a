#pragma once
#include <array>
#include <cstdint>

class Machine;

// The interrupt vectors the program's runtime takes over for its life.
constexpr auto kRuntimeVectors = std::to_array<uint8_t>({0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34,
                                                         0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
                                                         0x3C, 0x3D, 0x3E, 0x3F, 0x75});

void TakeRuntimeVectors(Machine& machine);
// Exchanges the runtime's vectors with the ones the system had at start, so
// that a child program runs under the system's own handlers.
void SwapInterruptVectors();
