/*
 * Decodes crunched screens into the emulated text memory and checks each byte they paint or leave
 * alone. The fixture first fills the text segment with a marker byte; Uncrunch then runs the
 * program's decoder, and ExpectScreen compares the result with a second decoder,
 * formats::UncrunchInto, started from the same marker. ExpectUntouchedOutsideTheScreen looks for
 * stray writes around the screen. Tests with literal expected bytes back this up, since two
 * decoders could agree on a wrong result.
 */
#include "program/resources/crunched_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <span>
#include <vector>

#include "formats/uncruncher.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/video_state.h"
#include "program/resources/carried_art.h"
#include "support/fake_host.h"

namespace {

constexpr uint8_t kSentinel = 0xA5;
constexpr uint32_t kScreenStart = LinearAddress(kColourTextSegment, 0);

class UncrunchScreenTest : public testing::Test {
 protected:
  TestMachine test;
  // Bound to the member above it, which must therefore stay declared first.
  Machine& machine = test.machine;

  void SetUp() override {
    // Covers the 16 bytes before the screen and the full 64 KB segment, so a write that runs off
    // either end leaves a trace.
    for (uint32_t at = kScreenStart - 16; at < kScreenStart + 0x10000; ++at) {
      (*machine.memory)[at] = kSentinel;
    }
  }

  uint8_t Screen(uint32_t offset) const { return (*machine.memory)[kScreenStart + offset]; }

  // Decodes a heap copy of exactly the stream's size, so reading past it is caught.
  void Uncrunch(const std::vector<uint8_t>& stream, uint16_t offset = 0) {
    // The length is passed as 16 bits, so a stream must stay below 65536 bytes.
    const std::vector<uint8_t> exact(stream);
    UncrunchScreen(exact.data(), FarPointer{kColourTextSegment, offset},
                   static_cast<uint16_t>(exact.size()));
  }

  void ExpectUntouchedOutsideTheScreen() const {
    for (uint32_t offset = kTextBytes; offset < 0x10000; ++offset) {
      // ASSERT leaves this helper at the first bad byte, which avoids tens of thousands of
      // failures from one overrun; the calling test carries on.
      ASSERT_EQ(Screen(offset), kSentinel) << "offset " << offset;
    }
    for (uint32_t at = kScreenStart - 16; at < kScreenStart; ++at) {
      ASSERT_EQ((*machine.memory)[at], kSentinel);
    }
  }

  // What the tools' decoder paints over a screen of sentinel cells.
  static formats::ScreenImage Expected(std::span<const uint8_t> stream) {
    formats::ScreenImage screen;
    // Cells the stream skips must compare equal to untouched memory, so the image starts with the
    // same marker in character and attribute.
    for (formats::ImageCell& cell : screen.Cells) cell = {kSentinel, kSentinel, false};
    formats::UncrunchInto(stream, screen);
    return screen;
  }

  void ExpectScreen(const formats::ScreenImage& expected) const {
    // A cell is two bytes, character then attribute: cell 81 lies at offsets 162 and 163.
    for (int cell = 0; cell < kTextCells; ++cell) {
      const formats::ImageCell& want = expected.Cells[static_cast<std::size_t>(cell)];
      ASSERT_EQ(Screen(static_cast<uint32_t>(cell) * 2), want.Character) << "cell " << cell;
      ASSERT_EQ(Screen(static_cast<uint32_t>(cell) * 2 + 1), want.Attribute) << "cell " << cell;
    }
  }
};

struct StreamCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* Name;
  std::vector<uint8_t> Stream;
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.Name; }
};

// Puts count copies of byte in front of tail. Calls can be nested to chain several runs.
std::vector<uint8_t> Repeat(std::size_t count, uint8_t byte, std::vector<uint8_t> tail) {
  std::vector<uint8_t> stream(count, byte);
  stream.insert(stream.end(), tail.begin(), tail.end());
  return stream;
}

class UncrunchScreenCases : public UncrunchScreenTest,
                            public testing::WithParamInterface<StreamCase> {};

TEST_P(UncrunchScreenCases, PaintsWhatTheFormatSays) {
  Uncrunch(GetParam().Stream);
  ExpectScreen(Expected(GetParam().Stream));
  ExpectUntouchedOutsideTheScreen();
}

// Several streams end where an operand is still due, such as {'a', 25}. In RunOffTheLastRow, 24
// row codes lead to row 25 and 78 dots leave two columns, so the long run of '*' has to be cut at
// the end of the screen.
INSTANTIATE_TEST_SUITE_P(
    Streams, UncrunchScreenCases,
    testing::Values(
        StreamCase{"Empty", {}},
        StreamCase{"CharacterBeforeColoursIsBlackOnBlack", {'A'}},
        StreamCase{"Colours", {12, 18, 'a', 27, 'b', 3, 'c', 27, 23, 'd'}},
        StreamCase{"RunPastColumn80ThenNextRow", Repeat(74, '-', {25, 9, 24, 'B'})},
        StreamCase{"RowCodeOnUnfinishedRow", {14, 'a', 24, 'b'}},
        StreamCase{"ControlCharacterRun", {26, 0, 16, 26, 2, 0}},
        StreamCase{"Bytes28To31", {28, 29, 30, 31, 'z'}},
        StreamCase{"CutInSpaceRun", {'a', 25}},
        StreamCase{"CutInCharacterRun", {'a', 26, 5}},
        StreamCase{"RunOffTheLastRow", Repeat(24, 24, Repeat(78, '.', {26, 255, '*', 24, 'L'}))},
        StreamCase{"RowsPastTheScreen", Repeat(30, 24, {25, 255, 'x'})}),
    [](const auto& info) { return info.param.Name; });

TEST_F(UncrunchScreenTest, CharacterBeforeAnyColourIsBlackOnBlack) {
  Uncrunch({'A'});
  EXPECT_EQ(Screen(0), 'A');
  EXPECT_EQ(Screen(1), 0x00);
  EXPECT_EQ(Screen(2), kSentinel);
}

TEST_F(UncrunchScreenTest, LengthZeroWritesNothing) {
  // The stream does hold a character, so only the length can keep it off the screen.
  const uint8_t stream[] = {'A'};
  UncrunchScreen(stream, FarPointer{kColourTextSegment, 0}, 0);
  EXPECT_EQ(Screen(0), kSentinel);
}

TEST_F(UncrunchScreenTest, LengthCountsOperandsAndStopsWithinThem) {
  // A run's operand is one less than its count: 3 paints four 'q'. With length 3 the stream ends
  // before the character to repeat, so nothing is painted; with length 4 the 'r' stays unread and
  // the fifth cell untouched.
  const uint8_t stream[] = {7, 26, 3, 'q', 'r'};
  UncrunchScreen(stream, FarPointer{kColourTextSegment, 0}, 3);
  EXPECT_EQ(Screen(0), kSentinel);
  UncrunchScreen(stream, FarPointer{kColourTextSegment, 0}, 4);
  for (uint32_t cell = 0; cell < 4; ++cell) EXPECT_EQ(Screen(cell * 2), 'q');
  EXPECT_EQ(Screen(8), kSentinel);
}

// Eight runs of at least 255 spaces come to 2040 or more, while rows 2 to 25 have 1920 cells. The
// limit must therefore be the end of the screen, not a full screen's size counted from the
// destination.
TEST_F(UncrunchScreenTest, DestinationLowerDownStillStopsAtTheScreensEnd) {
  Uncrunch(Repeat(10, 0, {25, 255, 25, 255, 25, 255, 25, 255, 25, 255, 25, 255, 25, 255, 25, 255}),
           kTextColumns * 2);
  EXPECT_EQ(Screen(0), kSentinel);
  EXPECT_EQ(Screen(kTextColumns * 2), ' ');
  EXPECT_EQ(Screen(kTextBytes - 2), ' ');
  ExpectUntouchedOutsideTheScreen();
}

TEST_F(UncrunchScreenTest, CarriedLogoPaintsLikeTheToolsDecoder) {
  Uncrunch(std::vector<uint8_t>(LogoScreen.begin(), LogoScreen.end()));
  ExpectScreen(Expected(LogoScreen));
  // The decoder must not clear the cells that the picture skips.
  EXPECT_EQ(Screen(0), kSentinel) << "rows 1-3 stay as they were";
  ExpectUntouchedOutsideTheScreen();
}

TEST_F(UncrunchScreenTest, CarriedFramePaintsLikeTheToolsDecoder) {
  Uncrunch(std::vector<uint8_t>(ArticleFrameScreen.begin(), ArticleFrameScreen.end()));
  ExpectScreen(Expected(ArticleFrameScreen));
  // Offset 158 is the character byte of the last cell in the first row.
  EXPECT_EQ(Screen(79 * 2), kSentinel) << "column 80 of row 1 stays as it was";
  ExpectUntouchedOutsideTheScreen();
}

}  // namespace
