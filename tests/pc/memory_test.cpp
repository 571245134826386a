// Stores into the emulated memory: single bytes and words, and runs of
// words, each keeping to its segment as a real-mode offset does, and each
// making the frame dirty exactly when it reaches video memory.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/registers.h"
#include "support/fake_host.h"

namespace {
struct StoreCase {
  const char* what;
  FarPointer at;
  std::vector<uint16_t> words;
  bool fill;  // the first word, words.size() times
  std::vector<std::pair<uint32_t, uint8_t>> expected;  // linear address, byte
};

class StoreRuns : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreRuns, LandInTheirSegment) {
  TestMachine test(false, NoScript{});
  const StoreCase& c = GetParam();
  if (c.fill) {
    FillWords(c.at, c.words.front(), static_cast<uint32_t>(c.words.size()));
  } else {
    StoreWords(c.at, c.words);
  }
  for (const auto& [linear, byte] : c.expected) {
    EXPECT_EQ((*test.machine.memory)[linear], byte) << std::hex << "at " << linear;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreRuns,
    testing::Values(
        StoreCase{"row", {0x2000, 0x0010}, {0x1741, 0x1742}, false,
                  {{0x20010, 0x41}, {0x20011, 0x17}, {0x20012, 0x42}, {0x20013, 0x17}, {0x20014, 0}}},
        StoreCase{"fill", {0x2000, 0x0000}, {0x0720, 0x0720, 0x0720}, true,
                  {{0x20000, 0x20}, {0x20001, 0x07}, {0x20004, 0x20}, {0x20005, 0x07}, {0x20006, 0}}},
        // Past offset FFFFh the run goes on at the start of the same segment.
        StoreCase{"wraps_in_its_segment", {0x1000, 0xFFFE}, {0xBBAA, 0xDDCC}, false,
                  {{0x1FFFE, 0xAA}, {0x1FFFF, 0xBB}, {0x10000, 0xCC}, {0x10001, 0xDD}, {0x20000, 0}}},
        StoreCase{"a_word_split_by_the_wrap", {0x1000, 0xFFFF}, {0x2211}, false,
                  {{0x1FFFF, 0x11}, {0x10000, 0x22}, {0x20000, 0}}},
        // A segment above F000h reaches past 1 MiB: that wraps to address 0.
        StoreCase{"past_one_mebibyte", {0xFFFF, 0x0010}, {0x3344}, true, {{0x00000, 0x44}, {0x00001, 0x33}}}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.what); });

TEST(StoreRuns, ByteAndWordStoresWrapAsRunsDo) {
  TestMachine test(false, NoScript{});
  PokeWord(0x1000, 0xFFFF, 0x6655);
  EXPECT_EQ(PeekByte(0x1000, 0xFFFF), 0x55);
  EXPECT_EQ(PeekByte(0x1000, 0x0000), 0x66);
  EXPECT_EQ(PeekWord(0x1000, 0xFFFF), 0x6655);
  PokeByte(0x1000, 0x0001, 0x77);
  EXPECT_EQ((*test.machine.memory)[0x10001], 0x77);
}

void PresentWhenDue(TestMachine& test) {
  Clock& clock = test.machine.clock;
  clock.AdvanceTo(clock.NowUs() + kFramePeriodUs);
  test.machine.Idle(std::nullopt);
}

// A run ending just before video memory leaves the frame clean; one that
// reaches its first byte, or starts in it, makes it dirty.
TEST(StoreRuns, MakeTheFrameDirtyWhenTheyReachVideoMemory) {
  TestMachine test(false, NoScript{});
  PresentWhenDue(test);
  const int presents = test.host.presents;
  FillWords({0x9FFF, 0x0000}, 0x0101, 8);  // 9FFF0h to 9FFFFh
  PresentWhenDue(test);
  EXPECT_EQ(test.host.presents, presents);
  FillWords({0x9FFF, 0x0000}, 0x0101, 9);
  PresentWhenDue(test);
  EXPECT_EQ(test.host.presents, presents + 1);
  const std::array<uint16_t, 2> cells = {0x0741, 0x0742};
  StoreWords({kColourTextSegment, 0}, cells);
  PresentWhenDue(test);
  EXPECT_EQ(test.host.presents, presents + 2);
  EXPECT_EQ(PeekWord(kColourTextSegment, 2), 0x0742);
}
// A zero-terminated string ends at its zero or at its bound, and keeps to
// its segment as the offset wraps.
TEST(Asciiz, EndsAtItsZeroOrItsBound) {
  TestMachine test(false, NoScript{});
  const std::string bytes("abc\0def", 7);
  CopyToMemory({0x2000, 0x0100},
               std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(ReadAsciiz({0x2000, 0x0100}, 128), "abc");
  EXPECT_EQ(ReadAsciiz({0x2000, 0x0100}, 2), "ab");
  EXPECT_EQ(ReadAsciiz({0x2000, 0x0104}, 128), "def");
  PokeByte(0x2000, 0xFFFF, 'y');
  PokeByte(0x2000, 0x0000, 'z');
  EXPECT_EQ(ReadAsciiz({0x2000, 0xFFFF}, 3), "yz");
}
}  // namespace
