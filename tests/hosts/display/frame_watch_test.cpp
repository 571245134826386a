/*
 * Checks how a FrameWatch tells a host what to redraw: Take notes the machine's state and the time
 * as what the screen shows, and Compare sets a later state against that note. The answer is the
 * whole frame or, for text rows, half-open spans of columns. Compare leaves the note alone, so a
 * change is reported until Take follows. Time counts too, since the cursor and blinking cells turn
 * by the clock, and NextTurnUs tells when. The FrameChangeRuns tests fill a FrameChange directly,
 * without a watch.
 */
#include "hosts/display/frame_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pc/memory.h"
#include "pc/video_mode.h"
#include "support/fake_host.h"

namespace {

constexpr uint64_t kSecondUs = 1'000'000;

class FrameWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HideCursor();
    watch.Take(machine, now_us);
  }
  void HideCursor() {
    // A start line greater than the end line leaves nothing to draw, which hides the cursor; tests
    // that need it shown use 13 to 14.
    machine.video.cursor_start = 14;
    machine.video.cursor_end = 13;
  }
  std::bitset<kTextRows> Rows(std::initializer_list<int> rows) {
    std::bitset<kTextRows> set;
    for (int row : rows) set.set(row);
    return set;
  }

  TestMachine test;
  Machine& machine = test.machine;
  FrameWatch watch;
  uint64_t now_us = 3 * kSecondUs;
};

TEST_F(FrameWatchTest, NothingChangedNothingToDraw) {
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
  EXPECT_FALSE(watch.Compare(machine, now_us + kSecondUs).Any());
}

TEST_F(FrameWatchTest, ChangedCellsAskForTheirRowsOnly) {
  PokeScreenCell(0, 3, 'x', 0x07);
  PokeScreenCell(79, 24, 'y', 0x1F);
  const FrameChange change = watch.Compare(machine, now_us);
  EXPECT_FALSE(change.whole);
  EXPECT_EQ(change.ChangedRows(), Rows({3, 24}));
  watch.Take(machine, now_us);
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
}

TEST_F(FrameWatchTest, ARowsSpanRunsFromItsFirstChangedCellToItsLast) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  machine.video.cursor_col = 5;
  machine.video.cursor_row = 8;
  watch.Take(machine, now_us);
  PokeScreenCell(30, 3, 150, 0x3F);
  PokeScreenCell(49, 3, 163, 0x3F);
  PokeScreenCell(7, 8, 'a', 0x07);
  machine.video.cursor_col = 6;
  const FrameChange change = watch.Compare(machine, now_us);
  ASSERT_FALSE(change.whole);
  // The end is one past the last changed cell: cells 30 and 49 give 30 to 50, and the unchanged
  // cells between them are included.
  EXPECT_EQ(change.rows[3], (ColumnSpan{30, 50}));
  // The cursor counts in the span: it left column 5 and entered 6, and the letter is at 7, so the
  // row gives 5 to 8.
  EXPECT_EQ(change.rows[8], (ColumnSpan{5, 8}));
  EXPECT_EQ(change.ChangedRows(), Rows({3, 8}));
}

TEST_F(FrameWatchTest, AdapterStateChangesAskForTheWholeFrame) {
  struct Case {
    const char* what;
    void (*change)(Machine&);
  };
  // The font case flips one pixel of glyph 65, at 16 bytes a glyph. The cursor cases start from
  // the hidden 14 to 13 and become 0 to 13 and 14 to 15, so both make the cursor appear.
  const Case cases[] = {
      {"attribute palette", [](Machine& m) { m.video.attribute_palette[3] = 9; }},
      {"font", [](Machine& m) { m.video.font[65 * 16 + 4] ^= 0x80; }},
      {"cursor shape", [](Machine& m) { m.video.cursor_start = 0; }},
      {"cursor's last line", [](Machine& m) { m.video.cursor_end = 15; }},
      {"mode", [](Machine& m) { SetVideoModeState(m, 0x13); }},
  };
  for (const Case& c : cases) {
    SetVideoModeState(machine, 0x03);
    HideCursor();
    watch.Take(machine, now_us);
    c.change(machine);
    EXPECT_TRUE(watch.Compare(machine, now_us).whole) << c.what;
  }
}

// A change of the DAC leaves the registers drawn: what else changed is told
// as without it.
TEST_F(FrameWatchTest, ADacChangeIsToldApartFromWhatElseChanged) {
  struct Case {
    const char* what;
    uint8_t mode;
    void (*also)(Machine&);
    bool whole;
    std::bitset<kTextRows> rows;
  };
  // The rows are bit masks, bit n for row n. The cursor is not hidden here and is on row 0 once
  // mode 3 is set, so moving it to row 9 asks for both rows.
  const Case cases[] = {
      {"text", 0x03, [](Machine&) {}, false, {}},
      {"text and a cell", 0x03, [](Machine&) { PokeScreenCell(5, 5, 'x', 0x07); }, false, 1u << 5},
      {"text and the cursor's place", 0x03, [](Machine& m) { m.video.cursor_row = 9; }, false, 1u << 9 | 1u << 0},
      {"text and the font", 0x03, [](Machine& m) { m.video.font[66 * 16] ^= 1; }, true, {}},
      {"mode 13h", 0x13, [](Machine&) {}, false, {}},
      {"mode 13h and a pixel", 0x13, [](Machine&) { PokeByte(kGraphicsSegment, 777, 3); }, true, {}},
  };
  for (const Case& c : cases) {
    SetVideoModeState(machine, c.mode);
    watch.Take(machine, now_us);
    // The exclusive or changes the byte whatever it held, so it is a fresh change in each case.
    machine.video.dac[200 * 3 + 2] ^= 7;
    c.also(machine);
    const FrameChange change = watch.Compare(machine, now_us);
    EXPECT_TRUE(change.dac) << c.what;
    EXPECT_EQ(change.whole, c.whole) << c.what;
    if (!change.whole) {
      EXPECT_EQ(change.ChangedRows(), c.rows) << c.what;
    }
  }
}

TEST_F(FrameWatchTest, PixelsMatterOnlyInMode13h) {
  PokeByte(kGraphicsSegment, 1234, 9);
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
  SetVideoModeState(machine, 0x13);
  watch.Take(machine, now_us);
  // The last of the 320 by 200 pixels, 64,000 bytes counted from 0, so the comparison has to reach
  // the end of the picture.
  PokeByte(kGraphicsSegment, 63999, 9);
  EXPECT_TRUE(watch.Compare(machine, now_us).whole);
  watch.Take(machine, now_us);
  PokeScreenCell(5, 5, 'x', 0x07);  // text memory is not shown in mode 13h
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
}

TEST_F(FrameWatchTest, NothingBlinkingMeansNoPhaseToWakeFor) {
  EXPECT_EQ(watch.NextTurnUs(), std::nullopt);
  // A seventh of a second is 10 frames at 70 Hz, longer than the cursor's phase of 8, so a shown
  // cursor would have turned by then.
  EXPECT_FALSE(watch.Compare(machine, now_us + kSecondUs / 7).Any());
}

// Before anything is shown there is nothing to keep right and no turn to
// wake for, and the first look finds all of it to draw.
TEST(FrameWatchFresh, NothingShownHasNoTurnAndAllToDraw) {
  TestMachine test;
  FrameWatch watch;
  watch.StillShown(kSecondUs);
  EXPECT_EQ(watch.NextTurnUs(), std::nullopt);
  EXPECT_TRUE(watch.Compare(test.machine, kSecondUs).whole);
}

// With a cell blinking and the cursor shown, the next turn is the sooner
// of the two phases'.
TEST_F(FrameWatchTest, TheNextTurnIsTheSoonerOfTheBlinkAndTheCursor) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  PokeScreenCell(10, 4, 'B', 0x8F);
  // Nine and 17 frames on lie beyond one and two cursor phases of 8, so the turn has to follow the
  // time given to the latest Take.
  for (const uint64_t at_us : {now_us, now_us + 9 * kFramePeriodUs, now_us + 17 * kFramePeriodUs}) {
    watch.Take(machine, at_us);
    EXPECT_EQ(watch.NextTurnUs(), std::min(NextBlinkTurnUs(at_us), NextCursorTurnUs(at_us))) << at_us;
  }
}

// The cursor turns every 8 frames at 70 Hz, blinking characters every 16.
TEST_F(FrameWatchTest, TheCursorRowIsDrawnAgainWhenTheCursorPhaseTurns) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  machine.video.cursor_row = 7;
  watch.Take(machine, now_us);
  const std::optional<uint64_t> turn = watch.NextTurnUs();
  ASSERT_TRUE(turn.has_value());
  EXPECT_GT(*turn, now_us);
  EXPECT_LE(*turn - now_us, 8 * kFramePeriodUs + 1);
  // The turn is the first microsecond of the new phase: one earlier still compares as drawn.
  EXPECT_NE(CursorVisible(*turn), CursorVisible(*turn - 1));
  EXPECT_FALSE(watch.Compare(machine, *turn - 1).Any());
  const FrameChange change = watch.Compare(machine, *turn);
  EXPECT_FALSE(change.whole);
  EXPECT_EQ(change.ChangedRows(), Rows({7}));
}

TEST_F(FrameWatchTest, ATurnNotYetDrawnStaysDueUntilTheFrameIsFoundRight) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  watch.Take(machine, now_us);
  const std::optional<uint64_t> turn = watch.NextTurnUs();
  ASSERT_TRUE(turn.has_value());
  watch.StillShown(*turn - 1);
  EXPECT_EQ(watch.NextTurnUs(), turn);
  // Long past the turn, the shown phase is still the old one.
  EXPECT_TRUE(watch.Compare(machine, *turn + 1000).Any());
  // Compare does not move the turn on; otherwise a host that put the draw off would sleep on with
  // the old phase on its screen.
  EXPECT_EQ(watch.NextTurnUs(), turn);
  // Two turns on, the phase is as drawn again and the next turn is later.
  const uint64_t two_turns_on = *turn + 8 * kFramePeriodUs + 2000;
  ASSERT_EQ(CursorVisible(two_turns_on), CursorVisible(now_us));
  EXPECT_FALSE(watch.Compare(machine, two_turns_on).Any());
  // After a comparison that found nothing to draw, StillShown carries the turn past the present.
  // Without it the turn would stay in the past, and a host waiting for it would not sleep.
  watch.StillShown(two_turns_on);
  EXPECT_GT(watch.NextTurnUs(), two_turns_on);
}

TEST_F(FrameWatchTest, MovingTheCursorRedrawsTheRowItLeftAndTheOneItEnters) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  machine.video.cursor_row = 2;
  watch.Take(machine, now_us);
  machine.video.cursor_row = 20;
  EXPECT_EQ(watch.Compare(machine, now_us).ChangedRows(), Rows({2, 20}));
  // No Take came between, so this is still compared with the cursor on row 2, and a move along the
  // row asks for that row alone.
  machine.video.cursor_row = 2;
  machine.video.cursor_col = 40;
  EXPECT_EQ(watch.Compare(machine, now_us).ChangedRows(), Rows({2}));
  // Moved past the last row, as programs hide it: gone from the row it left.
  machine.video.cursor_row = kTextRows;
  EXPECT_EQ(watch.Compare(machine, now_us).ChangedRows(), Rows({2}));
  watch.Take(machine, now_us);
  // The state taken has the cursor off the screen, so there is a row to enter but none that it
  // left.
  machine.video.cursor_row = 3;
  EXPECT_EQ(watch.Compare(machine, now_us).ChangedRows(), Rows({3}));
}

TEST_F(FrameWatchTest, BlinkingCellsRedrawTheirRowsWhenTheBlinkPhaseTurns) {
  PokeScreenCell(10, 4, 'B', 0x8F);
  PokeScreenCell(11, 9, 'B', 0x8F);
  watch.Take(machine, now_us);
  const std::optional<uint64_t> turn = watch.NextTurnUs();
  ASSERT_TRUE(turn.has_value());
  EXPECT_LE(*turn - now_us, 16 * kFramePeriodUs + 1);
  EXPECT_NE(BlinkVisible(*turn), BlinkVisible(*turn - 1));
  const FrameChange change = watch.Compare(machine, *turn);
  EXPECT_FALSE(change.whole);
  EXPECT_EQ(change.ChangedRows(), Rows({4, 9}));
}

TEST_F(FrameWatchTest, ACursorThatBlinksByItselfIsNoChangeAtItsTurns) {
  FrameWatch own_blink(FrameWatch::CursorBlink::ByItself);
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  machine.video.cursor_row = 7;
  own_blink.Take(machine, now_us);
  EXPECT_EQ(own_blink.NextTurnUs(), std::nullopt);
  // The watch offers no turn in this mode, so the moment is worked out directly.
  const uint64_t turn = NextCursorTurnUs(now_us);
  EXPECT_FALSE(own_blink.Compare(machine, turn).Any());
  machine.video.cursor_row = 8;
  EXPECT_EQ(own_blink.Compare(machine, turn).ChangedRows(), Rows({7, 8}));
}

// A host that wrote over its screen draws it all again; what it follows of
// the writing is still only the rows whose bytes changed.
TEST_F(FrameWatchTest, TheRowsWrittenAreToldApartFromWhatIsDrawnAgain) {
  machine.video.cursor_start = 13;
  machine.video.cursor_end = 14;
  machine.video.cursor_row = 2;
  PokeScreenCell(10, 4, 'B', 0x8F);
  watch.Take(machine, now_us);
  machine.video.cursor_row = 20;
  PokeScreenCell(0, 12, 'x', 0x07);
  const uint64_t blink_turn = NextBlinkTurnUs(now_us);
  // Four causes meet here: the cursor leaves row 2 and enters 20, the cell in row 4 blinks, and
  // row 12 is written. Only the last changes bytes, so text_rows has row 12 alone.
  FrameChange change = watch.Compare(machine, blink_turn);
  EXPECT_EQ(change.ChangedRows(), Rows({2, 4, 12, 20}));
  EXPECT_EQ(change.text_rows, Rows({12}));
  watch.Take(machine, now_us);
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
  // Forget makes the next comparison ask for the whole frame, but the cell bytes last taken still
  // serve for text_rows, so row 13 is told apart.
  watch.Forget();
  PokeScreenCell(0, 13, 'y', 0x07);
  change = watch.Compare(machine, now_us);
  EXPECT_TRUE(change.whole);
  EXPECT_EQ(change.text_rows, Rows({13}));
  watch.Take(machine, now_us);
  EXPECT_FALSE(watch.Compare(machine, now_us).Any());
}

// What the window draws row by row is what a whole frame shows.
TEST_F(FrameWatchTest, RedrawingTheChangedRowsGivesTheWholeFrame) {
  for (int column = 0; column < 80; ++column) PokeScreenCell(column, 0, static_cast<uint8_t>('A' + column % 26), 0x1E);
  RgbImage shown = RasteriseFrame(FrameWatch::Input(machine, now_us));
  watch.Take(machine, now_us);
  PokeScreenCell(3, 11, 0xDB, 0x4E);
  PokeScreenCell(4, 12, 0xC4, 0x2A);
  PokeScreenCell(70, 24, 'z', 0x8C);
  const FrameChange change = watch.Compare(machine, now_us);
  ASSERT_FALSE(change.whole);
  for (int row = 0; row < kTextRows; ++row) {
    // Draws over the older picture; rows with an empty span, row 0 among them, keep the pixels
    // they had before the pokes.
    if (!change.rows[row].Empty()) RasteriseTextRows(FrameWatch::Input(machine, now_us), row, row + 1, shown);
  }
  const RgbImage whole = RasteriseFrame(FrameWatch::Input(machine, now_us));
  EXPECT_TRUE(shown.rgb == whole.rgb);
}

// The rows a host rasterises in one piece: each run of neighbours, the
// screen's last row included.
TEST(FrameChangeRuns, NeighbouringRowsRunTogether) {
  FrameChange change;
  // Rows 1 and 2 join as 1 to 3, the end left out, and 5 stands alone as 5 to 6. No empty row
  // follows the last one to close its run, so the end of the screen has to.
  for (const int row : {1, 2, 5, kTextRows - 1}) change.Add(row, 3, 4);
  std::vector<std::pair<int, int>> runs;
  for (const FrameChange::RowRun run : change.RowRuns()) runs.emplace_back(run.first, run.end);
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{1, 3}, {5, 6}, {kTextRows - 1, kTextRows}}));
  EXPECT_TRUE(FrameChange{}.RowRuns().empty());
}

// Spans outside the screen are no change; columns past its edges are cut
// to them; a row's span widens to take in each addition.
TEST(FrameChangeRuns, SpansAreKeptToTheScreen) {
  struct Case {
    const char* what;
    int row, first, end;
    bool any;
    ColumnSpan span;  // of the row, or row 0 where it is outside
  };
  const Case cases[] = {
      {"above the screen", -1, 0, 5, false, {}},
      {"below it", kTextRows, 0, 5, false, {}},
      {"no columns", 3, 7, 7, false, {}},
      {"backwards", 3, 9, 2, false, {}},
      {"past both edges", 3, -4, kTextColumns + 9, true, {0, kTextColumns}},
      {"the last row", kTextRows - 1, 78, 80, true, {78, 80}},
  };
  for (const Case& c : cases) {
    FrameChange change;
    change.Add(c.row, c.first, c.end);
    EXPECT_EQ(change.Any(), c.any) << c.what;
    // The clamp keeps the index inside the array: row -1 looks at row 0, and kTextRows at the last
    // row. Both must have stayed empty.
    EXPECT_EQ(change.rows[std::clamp(c.row, 0, kTextRows - 1)], c.span) << c.what;
  }
  FrameChange change;
  change.Add(6, 10, 12);
  change.Add(6, 30, 31);
  change.Add(6, 4, 5);
  // A row has one span, so it runs from the least start, 4, to the greatest end, 31, untouched
  // columns included.
  EXPECT_EQ(change.rows[6], (ColumnSpan{4, 31}));
}

}  // namespace
