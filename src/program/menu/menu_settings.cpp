/*
 * Holds the menu's settings and key hook, which the rest of the menu reads directly as globals,
 * and fills them with one of two default sets. The choice between the sets reads ScreenSegment, so
 * that has to be known before the defaults are stored. A program that wants its own values or a
 * hook sets them after these functions, since both overwrite what was there.
 */
#include "program/menu/menu_settings.h"

#include "pc/pc_facts.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"

// All zero until the defaults are stored, which would mean no frame, top row 0 and a menu that
// Escape cannot leave.
MenuSettingsRecord MenuSettings{};
// Null means no hook; it is tested before each key is handed over.
MenuKeyHookProcedure MenuKeyHook = nullptr;

namespace {
constexpr int16_t kMenuMouseXThreshold = 4;

// Yellow on blue with a cyan frame, red highlights.
constexpr MenuSettingsRecord kColourDefaults{.CursorOff = 1,
                                             .LeftCol = 1,
                                             .TopRow = 1,
                                             .Style = 1,
                                             .NormalFore = 14,
                                             .NormalBack = 1,
                                             .HotFore = 11,
                                             .BarHiBack = 4,
                                             .HiFore = 14,
                                             .ListHiBack = 4,
                                             .FrameFore = 3,
                                             .Gap = 2,
                                             .LeftMark = ' ',
                                             .RightMark = ' ',
                                             .AllowEsc = 1,
                                             .RestoreScreen = 1,
                                             .AlwaysDown = 1};

// Light grey on black, white hot letters, black on light grey highlights.
constexpr MenuSettingsRecord kMonochromeDefaults{.CursorOff = 1,
                                                 .LeftCol = 1,
                                                 .TopRow = 1,
                                                 .Style = 1,
                                                 .NormalFore = 7,
                                                 .NormalBack = 0,
                                                 .HotFore = 15,
                                                 .BarHiBack = 7,
                                                 .HiFore = 0,
                                                 .ListHiBack = 7,
                                                 .FrameFore = 7,
                                                 .Gap = 2,
                                                 .LeftMark = ' ',
                                                 .RightMark = ' ',
                                                 .AllowEsc = 1,
                                                 .RestoreScreen = 1,
                                                 .AlwaysDown = 1};
}  // namespace

void SetMenuDefaults() {
  MenuKeyHook = nullptr;
  // The whole record is replaced. Both sets have TopRow 1 and Style 1, so the framed bar takes
  // rows 1 to 3: BarRow gives 1 + 1 = 2 and EdgeRow 1 + 1 + 1 = 3.
  MenuSettings = ScreenSegment == kMonoTextSegment ? kMonochromeDefaults : kColourDefaults;
}

void InitMenu() {
  // Runs after the input initialiser, so this dead zone holds with a mouse too.
  MouseXThreshold = kMenuMouseXThreshold;
  SetMenuDefaults();
}
