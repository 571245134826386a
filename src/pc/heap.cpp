/*
 * Hands out blocks of the bound machine's heap, first fit from the lowest address. Only the used
 * blocks are recorded, sorted by start; free space is worked out from the gaps between them, so
 * releasing a block joins it to its free neighbours with no further step.
 */
#include "pc/heap.h"

#include <algorithm>

#include "pc/memory.h"

namespace {
HeapState& Heap() { return TheMachine().heap; }

// Free gaps between the used blocks, which are kept in address order.
template <typename Visit>
void ForEachGap(const HeapState& heap, Visit visit) {
  uint32_t at = 0;
  for (const HeapState::Block& block : heap.used) {
    if (block.start > at) visit(at, block.start - at);
    at = block.start + block.length;
  }
  if (heap.size > at) visit(at, heap.size - at);
}
}  // namespace

uint32_t LargestFreeBlock() {
  uint32_t largest = 0;
  ForEachGap(Heap(), [&](uint32_t, uint32_t length) { largest = std::max(largest, length); });
  return largest;
}

std::optional<FarPointer> AllocateBlock(uint32_t size) {
  HeapState& heap = Heap();
  std::optional<uint32_t> found;
  ForEachGap(heap, [&](uint32_t start, uint32_t length) {
    if (!found && length >= size) found = start;
  });
  // A size of 0 would fit the first gap, so it is refused here.
  if (!found || size == 0) return std::nullopt;
  const auto position = std::find_if(heap.used.begin(), heap.used.end(),
                                     [&](const HeapState::Block& b) { return b.start > *found; });
  heap.used.insert(position, HeapState::Block{*found, size});
  // The offset stays below 16: a block at 123h gets heap segment + 12h, offset 3.
  return FarPointer{static_cast<uint16_t>(heap.segment + (*found >> 4)),
                    static_cast<uint16_t>(*found & 0xF)};
}

void ReleaseBlock(FarPointer block, uint32_t size) {
  HeapState& heap = Heap();
  // Comparing linear addresses lets any segment:offset pair for the same byte match; the size must
  // match too, or nothing is released.
  const uint32_t start = LinearAddress(block) - LinearAddress(heap.segment, 0);
  std::erase_if(heap.used, [&](const HeapState::Block& b) {
    return b.start == start && b.length == size;
  });
}
