/*
 * Reads and writes the bound machine's memory for code that holds segment:offset addresses. Each
 * write tells the machine the linear address and length through NoteStore before the bytes change.
 * Single bytes, words and strings step the 16-bit offset and so wrap within their segment, while
 * the block copies step the linear address and wrap only at 1 MiB.
 */
#include "pc/memory.h"

namespace {
std::array<uint8_t, kMemoryBytes>& Ram() { return *TheMachine().memory; }
}  // namespace

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  return Ram()[LinearAddress(segment, offset)];
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t at = LinearAddress(segment, offset);
  TheMachine().NoteStore(at, 1);
  Ram()[at] = value;
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  // Low byte first; a word at offset FFFFh takes its high byte from offset 0 of the same segment.
  return static_cast<uint16_t>(PeekByte(segment, offset) |
                               (PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  PokeByte(segment, offset, Low(value));
  PokeByte(segment, static_cast<uint16_t>(offset + 1), High(value));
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
  // Bytes go upward one at a time, so a destination one byte above the source fills the range with
  // the first byte.
  for (uint32_t i = 0; i < count; ++i) {
    ram[(to + i) & (kMemoryBytes - 1)] = ram[(from + i) & (kMemoryBytes - 1)];
  }
}

std::string ReadAsciiz(FarPointer at, std::size_t max_bytes) {
  std::string text;
  // With no zero among the first max_bytes bytes, the text is cut at that length.
  for (std::size_t i = 0; i < max_bytes; ++i) {
    const char c = static_cast<char>(PeekByte(at.segment, static_cast<uint16_t>(at.offset + i)));
    if (c == 0) break;
    text += c;
  }
  return text;
}
