/*
 * Checks the text drawing routines by reading characters and attributes back from a simulated
 * screen. The first tests cover the attribute and repeat helpers, the next ones text runs, blanked
 * rectangles and frames with their edge cases. The detection tests then show how InitScreenWriting
 * sets ScreenSegment and RetraceSync from the machine's adapter and video mode, so both have to be
 * set before it is called. The last tests follow the simulated clock to show when a waiting store
 * happens, and that waiting does not change what is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/video_mode.h"
#include "program/screen/screen_writing.h"
#include "support/fake_host.h"
#include "support/program_globals.h"

namespace {
constexpr uint8_t kUntouched = 0x07;  // a mode set leaves spaces in light grey

struct ScreenWriting : ::testing::Test {
  // The body runs after the members are built, so the machine already exists when the screen is
  // detected.
  ScreenWriting() { InitScreenWriting(); }
  TestMachine test;
  // Refers into `test`, so it must stay declared after it.
  const Machine& machine = test.machine;
};

TEST(MakeAttrTest, CombinesWithoutMasking) {
  struct Case { uint8_t fg, bg, attr; };
  // The background goes into the high four bits by OR and the result is cut to a byte: 7 and 9
  // give 0x07 | 0x90 = 151, and background 16 shifts out entirely. Adding instead of OR would turn
  // 255 and 255 into 239.
  for (const Case c : {Case{15, 1, 31}, Case{7, 9, 151}, Case{0, 7, 0x70}, Case{20, 0, 20},
                       Case{1, 16, 1}, Case{255, 255, 255}}) {
    EXPECT_EQ(MakeAttr(c.fg, c.bg), c.attr) << int(c.fg) << "," << int(c.bg);
  }
}

TEST(RepeatCharTest, CountsAboveEightyGiveOneCharacter) {
  struct Case { uint8_t count; std::size_t length; };
  // A count over 80 does not clip to 80 but falls back to a single character. Frame drawing
  // depends on this when its width calculation wraps below zero.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{79, 79}, Case{80, 80}, Case{81, 1},
                       Case{255, 1}}) {
    const BoundedString<80> run = RepeatChar(c.count, '-');
    EXPECT_EQ(run.View(), std::string(c.length, '-')) << int(c.count);
  }
}

TEST_F(ScreenWriting, EmptyStringWritesNothing) {
  PutCells(10, 5, 0x1F, "");
  EXPECT_EQ(ScreenChar(machine, 10, 5), ' ');
  EXPECT_EQ(ScreenAttr(machine, 10, 5), kUntouched);
}

TEST_F(ScreenWriting, RunPastColumnEightyGoesOnInTheNextRow) {
  // Columns 75 to 80 take the six characters a to f, and the other four go to columns 1 to 4 of
  // row 2. The attribute 0x1E is foreground 14 with background 1 in the high half.
  PutText(75, 1, 14, 1, "abcdefghij");
  EXPECT_EQ(ScreenText(machine, 75, 1, 10), "abcdefghij");
  EXPECT_EQ(ScreenChar(machine, 80, 1), 'f');
  EXPECT_EQ(ScreenChar(machine, 1, 2), 'g');
  EXPECT_EQ(ScreenAttr(machine, 4, 2), 0x1E);
  EXPECT_EQ(ScreenChar(machine, 5, 2), ' ');
  EXPECT_EQ(ScreenAttr(machine, 5, 2), kUntouched);
}

TEST_F(ScreenWriting, PutTextWritesOnlyTheFirstEightyCharacters) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('A' + i % 26);
  // Starting in column 1, eighty characters fill row 3 exactly, so an eighty-first would show at
  // (1,4).
  PutText(1, 3, 15, 0, text);
  EXPECT_EQ(ScreenText(machine, 1, 3, 80), text.substr(0, 80));
  EXPECT_EQ(ScreenChar(machine, 1, 4), ' ');
  EXPECT_EQ(ScreenAttr(machine, 1, 4), kUntouched);
}

TEST_F(ScreenWriting, PutCellsStoresCharacterAndAttributeBytes) {
  PutCells(3, 2, 0x4E, "\xDB\x01");
  EXPECT_EQ(ScreenChar(machine, 3, 2), 0xDB);
  EXPECT_EQ(ScreenAttr(machine, 3, 2), 0x4E);
  EXPECT_EQ(ScreenChar(machine, 4, 2), 0x01);
  // Row 2 starts at byte 160 and column 3 is two cells further, hence 160 + 4. Reading memory
  // directly ties the screen helpers to the real cell layout.
  EXPECT_EQ(PeekByte(0xB800, 160 + 4), 0xDB);
}

TEST_F(ScreenWriting, BlankRectCutsOnlyTheRightEdge) {
  PutText(1, 1, 7, 0, std::string(80, 'x'));
  PutText(1, 2, 7, 0, "y");
  // The right edge 200 is cut to 80. Without the cut the run would go on into row 2 and wipe the
  // 'y' there.
  BlankRect(1, 1, 200, 1, 0, 3);
  for (int x = 1; x <= 80; ++x) {
    EXPECT_EQ(ScreenChar(machine, x, 1), ' ');
    EXPECT_EQ(ScreenAttr(machine, x, 1), 0x30);
  }
  EXPECT_EQ(ScreenChar(machine, 1, 2), 'y');
  EXPECT_EQ(ScreenAttr(machine, 1, 2), 0x07);
}

TEST_F(ScreenWriting, BlankRectWithNoRowsOrNoColumnsWritesNothing) {
  struct Case { int16_t x1, y1, x2, y2; };
  // The first case has its bottom above its top, the second its right edge left of its left edge.
  // The loops below span both rectangles with a margin, so a stray cell in either would show.
  for (const Case c : {Case{5, 6, 10, 5}, Case{5, 5, 4, 8}}) {
    BlankRect(c.x1, c.y1, c.x2, c.y2, 0, 4);
    for (int y = 4; y <= 9; ++y) {
      for (int x = 3; x <= 12; ++x) EXPECT_EQ(ScreenAttr(machine, x, y), kUntouched) << x << "," << y;
    }
  }
}

TEST_F(ScreenWriting, BlankRectFillsEveryRowOfTheRectangle) {
  BlankRect(3, 2, 6, 4, 1, 2);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 8; ++x) {
      const bool inside = x >= 3 && x <= 6 && y >= 2 && y <= 4;
      EXPECT_EQ(ScreenAttr(machine, x, y), inside ? 0x21 : kUntouched) << x << "," << y;
    }
  }
}

// The six pieces of a 5x4 frame at (2,2)-(6,5).
struct FramePieces { uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical; };

// The horizontal piece is sampled on the bottom edge and the vertical one on the right edge; the
// test itself looks at the top and left edges, so all four sides are covered.
FramePieces PiecesOnScreen(const Machine& machine) {
  return {ScreenChar(machine, 2, 2), ScreenChar(machine, 6, 2), ScreenChar(machine, 2, 5),
          ScreenChar(machine, 6, 5), ScreenChar(machine, 4, 5), ScreenChar(machine, 6, 3)};
}

TEST(DrawFrameTest, StylesChooseTheirSixCharacters) {
  struct Case { uint16_t style; FramePieces pieces; };
  // Style 0 draws spaces and 1 to 4 pick line sets. A larger style is used as the character
  // itself, cut to its low byte: 256 gives 0, and 0x0141 gives 0x41.
  const Case cases[] = {
      {0, {32, 32, 32, 32, 32, 32}},
      {1, {218, 191, 192, 217, 196, 179}},
      {2, {201, 187, 200, 188, 205, 186}},
      {3, {214, 183, 211, 189, 196, 186}},
      {4, {213, 184, 212, 190, 205, 179}},
      {5, {5, 5, 5, 5, 5, 5}},
      {219, {219, 219, 219, 219, 219, 219}},
      {256, {0, 0, 0, 0, 0, 0}},
      {0x0141, {0x41, 0x41, 0x41, 0x41, 0x41, 0x41}},
  };
  for (const Case& c : cases) {
    // A new machine for each style keeps the previous frame from passing for this one.
    TestMachine test;
    InitScreenWriting();
    PutText(3, 3, 7, 0, "abc");
    DrawFrame(2, 2, 6, 5, 14, 1, c.style);
    const FramePieces got = PiecesOnScreen(test.machine);
    EXPECT_EQ(got.top_left, c.pieces.top_left) << c.style;
    EXPECT_EQ(got.top_right, c.pieces.top_right) << c.style;
    EXPECT_EQ(got.bottom_left, c.pieces.bottom_left) << c.style;
    EXPECT_EQ(got.bottom_right, c.pieces.bottom_right) << c.style;
    EXPECT_EQ(got.horizontal, c.pieces.horizontal) << c.style;
    EXPECT_EQ(got.vertical, c.pieces.vertical) << c.style;
    EXPECT_EQ(ScreenChar(test.machine, 3, 2), c.pieces.horizontal) << c.style;
    EXPECT_EQ(ScreenChar(test.machine, 5, 2), c.pieces.horizontal) << c.style;
    EXPECT_EQ(ScreenChar(test.machine, 2, 4), c.pieces.vertical) << c.style;
    EXPECT_EQ(ScreenAttr(test.machine, 2, 2), 0x1E) << c.style;
    EXPECT_EQ(ScreenAttr(test.machine, 4, 5), 0x1E) << c.style;
    // The interior is left alone.
    EXPECT_EQ(ScreenText(test.machine, 3, 3, 3), "abc") << c.style;
    EXPECT_EQ(ScreenAttr(test.machine, 3, 4), kUntouched) << c.style;
    // These two cells lie just right of and just below the frame, where a piece drawn one too far
    // would land.
    EXPECT_EQ(ScreenAttr(test.machine, 7, 2), kUntouched) << c.style;
    EXPECT_EQ(ScreenAttr(test.machine, 2, 6), kUntouched) << c.style;
  }
}

TEST_F(ScreenWriting, FrameTwoWideHasItsCornersSideBySide) {
  DrawFrame(10, 3, 11, 6, 7, 0, 2);
  // The horizontal run is 11 - 10 - 1 = 0 characters long, so the corners meet with nothing
  // between them.
  EXPECT_EQ(ScreenText(machine, 10, 3, 2), "\xC9\xBB");
  EXPECT_EQ(ScreenText(machine, 10, 4, 2), "\xBA\xBA");
  EXPECT_EQ(ScreenText(machine, 10, 6, 2), "\xC8\xBC");
  EXPECT_EQ(ScreenAttr(machine, 12, 3), kUntouched);
  EXPECT_EQ(ScreenAttr(machine, 12, 6), kUntouched);
}

TEST_F(ScreenWriting, FrameTwoHighHasNoVerticalPieces) {
  // The marks sit directly above and below the frame, the rows a vertical piece would hit if an
  // empty run of rows were still drawn.
  PutText(5, 4, 7, 0, "zz");
  PutText(5, 1, 7, 0, "zz");
  DrawFrame(5, 2, 9, 3, 7, 0, 1);
  EXPECT_EQ(ScreenText(machine, 5, 2, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(ScreenText(machine, 5, 3, 5), "\xC0\xC4\xC4\xC4\xD9");
  EXPECT_EQ(ScreenText(machine, 5, 4, 2), "zz");
  EXPECT_EQ(ScreenText(machine, 5, 1, 2), "zz");
}

TEST_F(ScreenWriting, FrameOneWideTakesTheDifferenceModuloByteAsOneCharacter) {
  // x2 - x1 - 1 = -1 reaches RepeatChar as 255, one character.
  DrawFrame(20, 2, 20, 3, 7, 0, 1);
  // Both corners belong in column 20 and the right one is what remains, while the single
  // horizontal character stands in column 21.
  EXPECT_EQ(ScreenText(machine, 20, 2, 2), "\xBF\xC4");
  EXPECT_EQ(ScreenText(machine, 20, 3, 2), "\xD9\xC4");
}

TEST_F(ScreenWriting, FilledFrameBlanksTheInteriorInTheFrameAttribute) {
  for (int y = 1; y <= 8; ++y) PutText(1, static_cast<uint8_t>(y), 2, 0, std::string(20, '#'));
  DrawFilledFrame(3, 2, 12, 7, 15, 4, 1);
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 20; ++x) {
      // The range checks are needed because x == 3 alone would also match that column above and
      // below the frame.
      const bool border = (x == 3 || x == 12 || y == 2 || y == 7) && x >= 3 && x <= 12 &&
                          y >= 2 && y <= 7;
      const bool interior = x > 3 && x < 12 && y > 2 && y < 7;
      if (interior) {
        EXPECT_EQ(ScreenChar(machine, x, y), ' ') << x << "," << y;
      } else if (!border) {
        EXPECT_EQ(ScreenChar(machine, x, y), '#') << x << "," << y;
      }
      EXPECT_EQ(ScreenAttr(machine, x, y), border || interior ? 0x4F : 0x02) << x << "," << y;
    }
  }
}

TEST(ScreenDetection, ColourVgaNeedsNoRetraceWait) {
  SavedProgramGlobals globals;
  TestMachine test;
  // Set beforehand so that detection has to clear the flag; merely leaving it alone would fail.
  RetraceSync = true;
  InitScreenWriting();
  EXPECT_EQ(ScreenSegment, 0xB800);
  EXPECT_FALSE(RetraceSync);
}

TEST(ScreenDetection, ColourAdapterAnsweringNoProbeWaitsForRetrace) {
  SavedProgramGlobals globals;
  TestMachine test;
  test.machine.adapter = AdapterKind::Cga;
  InitScreenWriting();
  EXPECT_EQ(ScreenSegment, 0xB800);
  EXPECT_TRUE(RetraceSync);
}

TEST(ScreenDetection, MonochromeModeUsesB000WithoutProbing) {
  SavedProgramGlobals globals;
  // An adapter that answers no probe would make probing choose the retrace wait.
  TestMachine test;
  test.machine.adapter = AdapterKind::Cga;
  SetVideoModeState(test.machine, 0x07);
  InitScreenWriting();
  EXPECT_EQ(ScreenSegment, 0xB000);
  EXPECT_FALSE(RetraceSync);
  // Writing a character shows that output really goes to the detected segment, not just that the
  // variable holds it.
  PutText(1, 1, 7, 0, "M");
  EXPECT_EQ(PeekByte(0xB000, 0), 'M');
}

// On an adapter that shows snow each store waits for a gap in the display.
TEST(RetraceSyncedWriting, EachStoreWaitsForTheNextGap) {
  SavedProgramGlobals globals;
  TestMachine test;
  test.machine.adapter = AdapterKind::Cga;
  InitScreenWriting();
  ASSERT_TRUE(RetraceSync);
  Clock& clock = test.machine.clock;
  // The waits below are worked out from a clock that starts while the display is showing, so this
  // has to hold first.
  ASSERT_EQ(InputStatusAt(clock.NowUs()), 0);

  // Displaying: wait for the next horizontal retrace.
  const uint64_t first_gap = NextStatusChangeUs(clock.NowUs());
  PutCells(1, 1, 0x1F, "A");
  EXPECT_EQ(ScreenChar(test.machine, 1, 1), 'A');
  // An exact match means character and attribute were stored in one gap, with no second wait
  // between them.
  EXPECT_EQ(clock.NowUs(), first_gap);

  // In a horizontal retrace already: let it pass and take the next one.
  const uint64_t gap_end = NextStatusChangeUs(clock.NowUs());
  const uint64_t next_gap = NextStatusChangeUs(gap_end);
  PutCells(2, 1, 0x1F, "B");
  EXPECT_EQ(ScreenChar(test.machine, 2, 1), 'B');
  EXPECT_EQ(clock.NowUs(), next_gap);
  EXPECT_EQ(InputStatusAt(clock.NowUs()), kStatusDisplayDisabled);

  // In the vertical retrace: store at once.
  uint64_t t = clock.NowUs();
  while (!(InputStatusAt(t) & kStatusVerticalRetrace)) t = NextStatusChangeUs(t);
  // The clock is moved into the vertical retrace, and three cells stored there must leave it
  // unchanged.
  clock.AdvanceTo(t + 100);
  PutText(3, 1, 15, 1, "CDE");
  EXPECT_EQ(ScreenText(test.machine, 1, 1, 5), "ABCDE");
  EXPECT_EQ(ScreenAttr(test.machine, 5, 1), 0x1F);
  EXPECT_EQ(clock.NowUs(), t + 100);
}

TEST(RetraceSyncedWriting, FramesAndBlanksAreDrawnAlike) {
  SavedProgramGlobals globals;
  TestMachine synced;
  synced.machine.adapter = AdapterKind::Cga;
  InitScreenWriting();
  DrawFilledFrame(2, 2, 30, 8, 14, 1, 2);
  PutText(4, 3, 15, 1, "synced");
  // Time has passed only if the waits ran, which shows that the two drawings compared below took
  // different paths.
  EXPECT_GT(synced.machine.clock.NowUs(), 0u);
  RetraceSync = false;
  // From here drawing goes to this second machine, while the first stays alive so that its screen
  // can be compared.
  TestMachine plain;
  InitScreenWriting();
  DrawFilledFrame(2, 2, 30, 8, 14, 1, 2);
  PutText(4, 3, 15, 1, "synced");
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 31; ++x) {
      EXPECT_EQ(ScreenChar(synced.machine, x, y), ScreenChar(plain.machine, x, y));
      EXPECT_EQ(ScreenAttr(synced.machine, x, y), ScreenAttr(plain.machine, x, y));
    }
  }
}
}  // namespace
