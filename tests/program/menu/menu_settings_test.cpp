/*
 * Checks the values SetMenuDefaults and InitMenu put into the program's globals, and the frame
 * characters chosen for each style. The colours depend on ScreenSegment, so a test sets that
 * first, then blanks the settings and calls the function. The fixture saves the globals around
 * every test that changes them.
 */
#include "program/menu/menu_settings.h"

#include <gtest/gtest.h>

#include "program/menu/menu_layout.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"
#include "support/fake_host.h"
#include "support/program_globals.h"

namespace {
void SomeHook(uint8_t&, uint8_t, uint8_t) {}

class MenuSettingsTest : public ::testing::Test {
 protected:
  // Declared before the machine, so it is built first and destroyed last: the globals are put back
  // after the machine has gone.
  SavedProgramGlobals globals;
  TestMachine test;
};

// The expected values below are written as bare lists, so the order of these fields must match
// them.
struct Colours {
  uint8_t NormalFore, NormalBack, HotFore, BarHiBack, HiFore, ListHiBack, FrameFore;
};

Colours ColoursOf(const MenuSettingsRecord& s) {
  return {s.NormalFore, s.NormalBack, s.HotFore, s.BarHiBack, s.HiFore, s.ListHiBack, s.FrameFore};
}

void ExpectColours(const Colours& got, const Colours& want) {
  EXPECT_EQ(got.NormalFore, want.NormalFore);
  EXPECT_EQ(got.NormalBack, want.NormalBack);
  EXPECT_EQ(got.HotFore, want.HotFore);
  EXPECT_EQ(got.BarHiBack, want.BarHiBack);
  EXPECT_EQ(got.HiFore, want.HiFore);
  EXPECT_EQ(got.ListHiBack, want.ListHiBack);
  EXPECT_EQ(got.FrameFore, want.FrameFore);
}

void ExpectCommonDefaults(const MenuSettingsRecord& s) {
  EXPECT_EQ(s.CursorOff, 1);
  EXPECT_EQ(s.LeftCol, 1);
  EXPECT_EQ(s.TopRow, 1);
  EXPECT_EQ(s.Style, 1);
  EXPECT_EQ(s.Gap, 2);
  EXPECT_EQ(s.LeftMark, 32);
  EXPECT_EQ(s.RightMark, 32);
  EXPECT_EQ(s.AllowEsc, 1);
  EXPECT_EQ(s.RestoreScreen, 1);
  EXPECT_EQ(s.AlwaysDown, 1);
}

TEST_F(MenuSettingsTest, ColourAdapterGivesYellowOnBlueWithRedHighlights) {
  ScreenSegment = 0xB800;
  MenuSettings = MenuSettingsRecord{};
  // Any hook that is not null will do; it shows that the defaults clear it rather than finding it
  // null already.
  MenuKeyHook = SomeHook;
  SetMenuDefaults();
  EXPECT_EQ(MenuKeyHook, nullptr);
  ExpectCommonDefaults(MenuSettings);
  ExpectColours(ColoursOf(MenuSettings), {14, 1, 11, 4, 14, 4, 3});
}

TEST_F(MenuSettingsTest, MonochromeAdapterGivesGreyOnBlackWithWhiteHotLetters) {
  ScreenSegment = 0xB000;
  MenuSettings = MenuSettingsRecord{};
  SetMenuDefaults();
  ExpectCommonDefaults(MenuSettings);
  ExpectColours(ColoursOf(MenuSettings), {7, 0, 15, 7, 0, 7, 7});
}

TEST_F(MenuSettingsTest, InitMenuSetsTheDeadZoneToFourAfterTheInputInitialiser) {
  // Three different starting values, so the 4 is seen to be assigned and not worked out from what
  // was there.
  for (const int16_t before : {int16_t{1}, int16_t{0}, int16_t{9}}) {
    MouseXThreshold = before;
    MenuKeyHook = SomeHook;
    InitMenu();
    EXPECT_EQ(MouseXThreshold, 4);
    EXPECT_EQ(MenuKeyHook, nullptr);
    EXPECT_EQ(MenuSettings.NormalBack, 1);
  }
}

TEST(MenuFrameCharsTest, SingleAndDoubleLinesAndSpacesForEveryOtherStyle) {
  struct Case {
    uint8_t style;
    uint8_t top_left, bottom_right, vertical, horizontal;
  };
  for (const Case& c : {Case{1, 218, 217, 179, 196}, Case{2, 201, 188, 186, 205},
                        Case{0, 32, 32, 32, 32}, Case{3, 32, 32, 32, 32}, Case{4, 32, 32, 32, 32},
                        Case{219, 32, 32, 32, 32}, Case{255, 32, 32, 32, 32}}) {
    const MenuFrameCharSet chars = ChooseMenuFrameChars(c.style);
    // Compared as unsigned bytes, since 218 held in a signed char would read as -38. The style is
    // widened to int so that a failure prints a number, not a character.
    EXPECT_EQ(static_cast<uint8_t>(chars.TopLeft), c.top_left) << int{c.style};
    EXPECT_EQ(static_cast<uint8_t>(chars.BottomRight), c.bottom_right) << int{c.style};
    EXPECT_EQ(static_cast<uint8_t>(chars.Vertical), c.vertical) << int{c.style};
    EXPECT_EQ(static_cast<uint8_t>(chars.Horizontal), c.horizontal) << int{c.style};
  }
}
}  // namespace
