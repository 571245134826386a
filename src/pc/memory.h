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
// Runs of stores inside one segment, the offset wrapping at 64 KiB as a
// string instruction's does: a row of cells, a block. Each run is one
// store to the machine, however long.
void StoreWords(FarPointer at, std::span<const uint16_t> words);
void FillWords(FarPointer at, uint16_t word, uint32_t count);
// Byte moves that wrap at the end of memory as the real-mode address space does.
void CopyToMemory(FarPointer destination, std::span<const uint8_t> bytes);
void CopyFromMemory(FarPointer source, std::span<uint8_t> bytes);
void MoveMemory(FarPointer source, FarPointer destination, uint32_t count);
// A zero-terminated string, at most max_bytes long.
std::string ReadAsciiz(FarPointer at, std::size_t max_bytes);
