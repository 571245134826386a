/*
 * Reads and writes interrupt handlers as four little-endian bytes each in the machine's memory.
 */
#include "pc/vector_table.h"

#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/memory_map.h"

namespace {
// Entries are four bytes long, so vector 21h lies 0x84 past the table's start.
uint32_t EntryOf(uint8_t vector) { return StartOf(kVectorTable) + vector * 4u; }
}  // namespace

FarPointer ReadVector(const Machine& machine, uint8_t vector) {
  const auto& ram = *machine.memory;
  const uint32_t at = EntryOf(vector);
  // FarPointer takes the segment first, though memory holds it second.
  return {Word(ram[at + 3], ram[at + 2]), Word(ram[at + 1], ram[at])};
}

void WriteVector(Machine& machine, uint8_t vector, FarPointer handler) {
  auto& ram = *machine.memory;
  const uint32_t at = EntryOf(vector);
  ram[at] = Low(handler.offset);
  ram[at + 1] = High(handler.offset);
  ram[at + 2] = Low(handler.segment);
  ram[at + 3] = High(handler.segment);
}

FarPointer InterruptVector(uint8_t vector) { return ReadVector(TheMachine(), vector); }
