#pragma once
#include <cstdint>
#include <optional>

#include "pc/machine.h"

// The program's heap of at most 64 KiB in conventional memory.
uint32_t LargestFreeBlock();
std::optional<FarPointer> AllocateBlock(uint32_t size);
void ReleaseBlock(FarPointer block, uint32_t size);
