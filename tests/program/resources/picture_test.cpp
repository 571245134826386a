#include <gtest/gtest.h>

#include <algorithm>

#include "pc/console.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/program_exit.h"
#include "program/resources/carried_art.h"
#include "program/resources/picture.h"
#include "program/resources/text_font.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
// A 63 needs all 64 steps but one; a 0 must never be lowered (it would wrap
// round to 63).
TEST(FadePaletteOut, EveryRegisterReachesBlackInSixtyFourStepsOfTwoRetraces) {
  TestMachine test;
  auto& dac = test.machine.video.dac;
  dac[0] = 0;
  dac[1] = 63;
  dac[2] = 1;
  dac[255 * 3 + 2] = 40;
  const uint64_t start_us = test.machine.clock.NowUs();
  FadePaletteOut();
  const uint64_t elapsed_us = test.machine.clock.NowUs() - start_us;
  EXPECT_TRUE(std::all_of(dac.begin(), dac.end(), [](uint8_t v) { return v == 0; }));
  // 128 retraces at 70 Hz: a little under 1.83 s of the virtual clock.
  EXPECT_GE(elapsed_us, 127 * kFramePeriodUs);
  EXPECT_LE(elapsed_us, 129 * kFramePeriodUs);
}

TEST(ShowPicture, ShowsTheBlockInModeThirteenThenReturnsInTextModeWithTheFont) {
  TempDir dir;
  TestMachine test(false, "snap Up");
  StartConsole();
  ShowPicture(TitlePicture);
  EXPECT_EQ(test.machine.video.mode, 0x03);
  EXPECT_EQ(test.machine.video.font, TextFont);
  // The extended key left nothing behind.
  EXPECT_TRUE(test.machine.keyboard.empty());
  EXPECT_FALSE(test.machine.console.pending_scan);
}

TEST(ShowPicture, PixelsAndPaletteAreThoseOfTheBlock) {
  TempDir dir;
  TestMachine test(false, "");
  StartConsole();
  try {
    ShowPicture(SecondPicture);
    FAIL() << "the picture did not wait for a key";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.reason, EndReason::InputExhausted);
  }
  const Machine& machine = test.machine;
  EXPECT_EQ(machine.video.mode, 0x13);
  EXPECT_TRUE(std::equal(machine.video.dac.begin(), machine.video.dac.end(), SecondPicture.begin()));
  const auto pixels = std::span<const uint8_t>(*machine.memory).subspan(0xA0000, 64000);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), SecondPicture.begin() + 768));
  // Entry 255 is in use and not black, so it must have been loaded too.
  EXPECT_NE(std::count(pixels.begin(), pixels.end(), 255), 0);
  EXPECT_NE(machine.video.dac[255 * 3] + machine.video.dac[255 * 3 + 1] + machine.video.dac[255 * 3 + 2], 0);
}

TEST(WaitForKey, TypedAheadKeysAreDiscarded) {
  TestMachine test(false, "F1,a,b");
  StartConsole();
  WaitForKey();
  EXPECT_TRUE(test.machine.keyboard.empty());
  EXPECT_FALSE(test.machine.console.pending_scan);
}
}  // namespace
