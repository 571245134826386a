// The program's heap: first fit over the gaps between used blocks, in
// address order; a release must name a block as it was allocated.
#include "pc/heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/memory.h"
#include "support/fake_host.h"

namespace {
// The heap is cut down to this size so that the offsets in the table can be worked out by hand,
// byte for byte.
constexpr uint32_t kHeapBytes = 100;
// Offsets start at 0, so a negative one can't be mistaken for a place in the heap.
constexpr int64_t kNone = -1;

struct HeapStep {
  bool allocate;  // else release
  uint32_t size;
  int64_t at;  // from the heap's start: where the block must land, or is released; kNone: refused
};
constexpr HeapStep Allocate(uint32_t size, int64_t at) { return {true, size, at}; }
constexpr HeapStep Release(int64_t at, uint32_t size) { return {false, size, at}; }

struct HeapCase {
  const char* what;
  std::vector<HeapStep> steps;
  uint32_t largest_free_after;
};

class HeapSteps : public testing::TestWithParam<HeapCase> {};

// Plays one case's steps in order on a fresh machine. A release is not checked where it happens:
// its effect shows in where later blocks land and in the largest gap at the end.
TEST_P(HeapSteps, FitFirstAndReleaseExactly) {
  TestMachine test;
  HeapState& heap = test.machine.heap;
  heap.size = kHeapBytes;
  const uint32_t heap_start = LinearAddress(heap.segment, 0);
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    const HeapStep& step = GetParam().steps[i];
    if (step.allocate) {
      const std::optional<FarPointer> block = AllocateBlock(step.size);
      // Stops the case on a mismatch, since the later offsets count on this step.
      ASSERT_EQ(block.has_value(), step.at != kNone) << "step " << i;
      if (!block) continue;
      EXPECT_EQ(LinearAddress(*block) - heap_start, step.at) << "step " << i;
      EXPECT_LT(block->offset, 16) << "a normalised pointer";
    } else {
      // Rebuilds the pointer in the normalised form that allocation gives: offset 30 is the heap's
      // segment plus 1, with offset 14.
      const uint32_t linear = heap_start + static_cast<uint32_t>(step.at);
      ReleaseBlock({static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)},
                   step.size);
    }
  }
  EXPECT_EQ(LargestFreeBlock(), GetParam().largest_free_after);
}

// In the second case the release leaves gaps of 30 bytes at 0 and 10 at 90, so 40 bytes are free
// but a block of 40 is refused; 20 and 10 then fill the first gap before 10 goes to 90. In the
// last, the release of 20 leaves all 30 bytes used, so 80 does not fit until the exact release.
INSTANTIATE_TEST_SUITE_P(
    Table, HeapSteps,
    testing::Values(
        HeapCase{"fills_from_the_start_until_none_is_left",
                 {Allocate(30, 0), Allocate(30, 30), Allocate(40, 60), Allocate(1, kNone)},
                 0},
        HeapCase{"a_released_block_is_reused_first",
                 {Allocate(30, 0), Allocate(30, 30), Allocate(30, 60), Release(0, 30),
                  Allocate(40, kNone), Allocate(20, 0), Allocate(10, 20), Allocate(10, 90),
                  Allocate(1, kNone)},
                 0},
        HeapCase{"the_largest_gap_is_between_blocks",
                 {Allocate(10, 0), Allocate(50, 10), Allocate(30, 60), Release(10, 50)},
                 50},
        HeapCase{"no_bytes_are_no_block", {Allocate(0, kNone), Allocate(kHeapBytes, 0)}, 0},
        HeapCase{
            "a_release_of_another_size_frees_nothing",
            {Allocate(30, 0), Release(0, 20), Allocate(80, kNone), Release(0, 30), Allocate(80, 0)},
            20}),
    [](const testing::TestParamInfo<HeapCase>& info) { return std::string(info.param.what); });
}  // namespace
