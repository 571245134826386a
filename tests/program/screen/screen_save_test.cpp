/*
 * Paints a known pattern on a simulated text screen, copies regions to a far buffer and back, and
 * compares the bytes at both ends. The fixture picks the adapter, initialises screen writing and
 * then paints, in that order, and its tests run once with the retrace wait and once without. The
 * standalone tests after it cover the time a waiting copy takes, the cursor's shape and place, and
 * the row count taken from the console window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc/console.h"
#include "pc/memory.h"
#include "program/screen/screen_save.h"
#include "program/screen/screen_writing.h"
#include "support/fake_host.h"
#include "support/program_globals.h"

namespace {
constexpr FarPointer kBuffer{0x2000, 0x0010};
constexpr uint8_t kSentinel = 0xA5;

// Either byte alone repeats across the screen, but the pair does not: two cells equal in both
// would need a row difference that, times 47, is a multiple of 256, and rows differ by at most 24.
uint8_t CharAt(int x, int y) { return static_cast<uint8_t>(x * 3 + y); }
uint8_t AttrAt(int x, int y) { return static_cast<uint8_t>(x + y * 16); }

// Every cell different, so a misplaced byte shows.
void PaintPattern() {
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const char ch = static_cast<char>(CharAt(x, y));
      PutCells(static_cast<uint8_t>(x), static_cast<uint8_t>(y), AttrAt(x, y), {&ch, 1});
    }
  }
}

void FillBuffer(uint32_t bytes) {
  CopyToMemory(kBuffer, std::vector<uint8_t>(bytes, kSentinel));
}

uint8_t BufferByte(uint32_t at) {
  return PeekByte(kBuffer.segment, static_cast<uint16_t>(kBuffer.offset + at));
}

struct ScreenSave : ::testing::TestWithParam<bool> {
  ScreenSave() {
    // The adapter has to be set before InitScreenWriting, which decides from it whether to wait
    // for retrace.
    if (GetParam()) test.machine.adapter = AdapterKind::Cga;
    InitScreenWriting();
    PaintPattern();
  }
  SavedProgramGlobals globals;
  TestMachine test;
};

TEST_P(ScreenSave, SmallRegionIsStoredRowAfterRow) {
  FillBuffer(64);
  SaveRegion(5, 3, 14, 4, kBuffer);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 10; ++column) {
      // Ten columns of two bytes put the rows 20 bytes apart, so cell (7,4) is at 1 * 20 + 2 * 2 =
      // 24.
      const uint32_t at = static_cast<uint32_t>(row * 20 + column * 2);
      EXPECT_EQ(BufferByte(at), CharAt(5 + column, 3 + row)) << at;
      EXPECT_EQ(BufferByte(at + 1), AttrAt(5 + column, 3 + row)) << at;
    }
  }
  // Two rows take 40 bytes; a copy that ran on would overwrite the sentinels behind them.
  for (uint32_t at = 40; at < 64; ++at) EXPECT_EQ(BufferByte(at), kSentinel) << at;
}

TEST_P(ScreenSave, WholeScreenIsStoredAsTheScreenMemory) {
  // The screen takes 80 * 25 * 2 = 4000 bytes; the two extra ones catch an overrun.
  FillBuffer(4002);
  SaveRegion(1, 1, 80, 25, kBuffer);
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const auto at = static_cast<uint32_t>((y - 1) * 160 + (x - 1) * 2);
      ASSERT_EQ(BufferByte(at), CharAt(x, y)) << x << "," << y;
      ASSERT_EQ(BufferByte(at + 1), AttrAt(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(BufferByte(4000), kSentinel);
}

TEST_P(ScreenSave, RestoreGivesBackEveryCellDrawnOver) {
  SaveRegion(10, 5, 40, 15, kBuffer);
  DrawFilledFrame(1, 1, 80, 25, 15, 4, 2);
  RestoreRegion(10, 5, 40, 15, kBuffer);
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const bool inside = x >= 10 && x <= 40 && y >= 5 && y <= 15;
      if (inside) {
        ASSERT_EQ(ScreenChar(test.machine, x, y), CharAt(x, y)) << x << "," << y;
        ASSERT_EQ(ScreenAttr(test.machine, x, y), AttrAt(x, y)) << x << "," << y;
      } else {
        // Only the attribute is compared here, because the characters differ between border and
        // interior while both carry 15 on 4, 0x4F.
        ASSERT_EQ(ScreenAttr(test.machine, x, y), 0x4F) << x << "," << y;
      }
    }
  }
}

TEST_P(ScreenSave, UpsideDownRegionAndZeroCountCopyNothing) {
  FillBuffer(16);
  // Top row 5 lies below bottom row 4, which makes 4 - 5 + 1 = 0 rows.
  SaveRegion(1, 5, 4, 4, kBuffer);
  for (uint32_t at = 0; at < 16; ++at) EXPECT_EQ(BufferByte(at), kSentinel);
  RestoreRegion(1, 5, 4, 4, kBuffer);
  CopyToScreen(kBuffer, {ScreenSegment, 0}, 0);
  CopyFromScreen({ScreenSegment, 0}, kBuffer, 0);
  EXPECT_EQ(ScreenChar(test.machine, 1, 1), CharAt(1, 1));
  EXPECT_EQ(ScreenChar(test.machine, 1, 5), CharAt(1, 5));
  EXPECT_EQ(BufferByte(0), kSentinel);
}

TEST_P(ScreenSave, CopiesMoveCellsBetweenAddresses) {
  CopyFromScreen({ScreenSegment, 160 * 2 + 6}, kBuffer, 3);  // (4,3)-(6,3)
  CopyToScreen(kBuffer, {ScreenSegment, 0}, 3);
  for (int x = 1; x <= 3; ++x) {
    EXPECT_EQ(ScreenChar(test.machine, x, 1), CharAt(x + 3, 3));
    EXPECT_EQ(ScreenAttr(test.machine, x, 1), AttrAt(x + 3, 3));
  }
  EXPECT_EQ(ScreenChar(test.machine, 4, 1), CharAt(4, 1));
}

INSTANTIATE_TEST_SUITE_P(Adapters, ScreenSave, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RetraceSynced" : "Plain"; });

TEST(RetraceSyncedCopy, ScreenAccessesWaitForTheDisplayGap) {
  SavedProgramGlobals globals;
  TestMachine test;
  test.machine.adapter = AdapterKind::Cga;
  InitScreenWriting();
  const uint64_t before = test.machine.clock.NowUs();
  SaveRegion(1, 1, 10, 1, kBuffer);
  // Ten cells are copied but only nine lines are demanded, since the first wait may begin partway
  // through a line.
  EXPECT_GT(test.machine.clock.NowUs(), before + 9 * 30);  // about one display line per cell
}

TEST(Cursor, HideSetsFirstLineBelowLast) {
  TestMachine test;
  HideCursor();
  EXPECT_EQ(test.machine.video.cursor_start, 14);
  EXPECT_EQ(test.machine.video.cursor_end, 0);
  SetCursorLines(6, 7);
  EXPECT_EQ(test.machine.video.cursor_start, 6);
  EXPECT_EQ(test.machine.video.cursor_end, 7);
}

TEST(Cursor, PlacedThroughTheConsoleWindow) {
  TestMachine test;
  StartConsole();
  PlaceCursor(10, 5);
  // PlaceCursor counts from 1 and the video state from 0, so (10,5) is read back as (9,4).
  EXPECT_EQ(test.machine.video.cursor_col, 9);
  EXPECT_EQ(test.machine.video.cursor_row, 4);
  // Column 81 is outside the 80 column window, so the cursor stays where the call before put it.
  PlaceCursor(81, 1);
  EXPECT_EQ(test.machine.video.cursor_col, 9);
  EXPECT_EQ(test.machine.video.cursor_row, 4);
}

TEST(ScreenRowsTest, TakenFromTheConsoleWindow) {
  SavedProgramGlobals globals;
  TestMachine test;
  StartConsole();
  InitScreenSave();
  EXPECT_EQ(ScreenRows, 25);
  ConsoleWindow(1, 1, 80, 20);
  InitScreenSave();
  EXPECT_EQ(ScreenRows, 20);
}
}  // namespace
