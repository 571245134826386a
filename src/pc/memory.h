#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "pc/machine.h"

// Real-mode memory of the bound machine: segment x 16 + offset, wrapping at 1 MiB.
constexpr uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & (kMemoryBytes - 1);
}
constexpr uint32_t LinearAddress(FarPointer pointer) {
  return LinearAddress(pointer.segment, pointer.offset);
}

uint8_t PeekByte(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// Byte moves that wrap at the end of memory as the real-mode address space does.
void CopyToMemory(FarPointer destination, std::span<const uint8_t> bytes);
void CopyFromMemory(FarPointer source, std::span<uint8_t> bytes);
void MoveMemory(FarPointer source, FarPointer destination, uint32_t count);
// A zero-terminated string, at most max_bytes long.
std::string ReadAsciiz(FarPointer at, std::size_t max_bytes);
