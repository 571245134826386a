#include "pc/memory.h"

#include <algorithm>

namespace {
std::array<uint8_t, kMemoryBytes>& Ram() { return *TheMachine().memory; }

// Stores `count` bytes, the i-th being byte_at(i), from `at` on inside its
// segment; the machine hears of each unbroken piece once.
template <typename ByteAt>
void StoreInSegment(FarPointer at, uint32_t count, ByteAt byte_at) {
  Machine& machine = TheMachine();
  auto& ram = *machine.memory;
  const uint32_t base = static_cast<uint32_t>(at.segment) << 4;
  uint32_t offset = at.offset;
  for (uint32_t done = 0; done < count;) {
    const uint32_t piece = std::min(count - done, 0x10000 - offset);
    const uint32_t linear = (base + offset) & (kMemoryBytes - 1);
    machine.NoteStore(linear, piece);
    for (uint32_t i = 0; i < piece; ++i) ram[(linear + i) & (kMemoryBytes - 1)] = byte_at(done + i);
    done += piece;
    offset = 0;
  }
}
}  // namespace

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return Ram()[LinearAddress(segment, offset)];
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  StoreInSegment({segment, offset}, 1, [value](uint32_t) { return value; });
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(PeekByte(segment, offset) |
                               (PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  FillWords({segment, offset}, value, 1);
}

void StoreWords(FarPointer at, std::span<const uint16_t> words) {
  StoreInSegment(at, static_cast<uint32_t>(words.size() * 2), [words](uint32_t i) {
    const uint16_t word = words[i / 2];
    return (i & 1) != 0 ? High(word) : Low(word);
  });
}

void FillWords(FarPointer at, uint16_t word, uint32_t count) {
  StoreInSegment(at, count * 2, [word](uint32_t i) { return (i & 1) != 0 ? High(word) : Low(word); });
}

void CopyToMemory(FarPointer destination, std::span<const uint8_t> bytes) {
  auto& ram = Ram();
  uint32_t at = LinearAddress(destination);
  TheMachine().NoteStore(at, static_cast<uint32_t>(bytes.size()));
  for (uint8_t byte : bytes) {
    ram[at] = byte;
    at = (at + 1) & (kMemoryBytes - 1);
  }
}

void CopyFromMemory(FarPointer source, std::span<uint8_t> bytes) {
  auto& ram = Ram();
  uint32_t at = LinearAddress(source);
  for (uint8_t& byte : bytes) {
    byte = ram[at];
    at = (at + 1) & (kMemoryBytes - 1);
  }
}

void MoveMemory(FarPointer source, FarPointer destination, uint32_t count) {
  auto& ram = Ram();
  uint32_t from = LinearAddress(source);
  uint32_t to = LinearAddress(destination);
  TheMachine().NoteStore(to, count);
  for (uint32_t i = 0; i < count; ++i) {
    ram[(to + i) & (kMemoryBytes - 1)] = ram[(from + i) & (kMemoryBytes - 1)];
  }
}

std::string ReadAsciiz(FarPointer at, std::size_t max_bytes) {
  std::string text;
  for (std::size_t i = 0; i < max_bytes; ++i) {
    const char c = static_cast<char>(PeekByte(at.segment, static_cast<uint16_t>(at.offset + i)));
    if (c == 0) break;
    text += c;
  }
  return text;
}
