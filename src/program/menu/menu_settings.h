#pragma once
#include <cstdint>

// Where the menu stands, how it looks and how it behaves: 17 one-byte fields.
struct MenuSettingsRecord {
  uint8_t CursorOff;
  uint8_t LeftCol;
  uint8_t TopRow;
  uint8_t Style;
  uint8_t NormalFore;
  uint8_t NormalBack;
  uint8_t HotFore;
  uint8_t BarHiBack;
  uint8_t HiFore;
  uint8_t ListHiBack;
  uint8_t FrameFore;
  uint8_t Gap;
  uint8_t LeftMark;
  uint8_t RightMark;
  uint8_t AllowEsc;
  uint8_t RestoreScreen;
  uint8_t AlwaysDown;
};
static_assert(sizeof(MenuSettingsRecord) == 17);

extern MenuSettingsRecord MenuSettings;

// An optional procedure that sees every key before the menu acts on it and
// may change it; it gets sub pick 0 while the menu is on the bar.
using MenuKeyHookProcedure = void (*)(uint8_t& key, uint8_t main_pick, uint8_t sub_pick);
extern MenuKeyHookProcedure MenuKeyHook;

// Removes the key hook and stores the defaults: monochrome colours when the
// screen lies at 0xB000, colour ones otherwise.
void SetMenuDefaults();
// Sets the mouse's dead zone for the menu and stores the default settings.
void InitMenu();
