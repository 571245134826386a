#pragma once
#include <cstdint>

#include "program/menu/menu_definition.h"
#include "program/menu/menu_layout.h"
#include "pc/far_pointer.h"

// The two spinner glyphs shown beside the highlighted item while idle.
struct MenuSpinnerCodes {
  uint8_t Left = kLeftSpinnerStart;
  uint8_t Right = kRightSpinnerStart;
};

// Everything one PullDownMenu call works on. The two picks are the
// caller's own bytes and change in place at every move.
struct MenuCall {
  uint8_t& MainPick;
  uint8_t& SubPick;
  ParsedMenu Parsed;
  MenuFrameCharSet FrameChars{' ', ' ', ' ', ' '};
  bool PulledDown = false;
  bool Finished = false;
  int16_t BarWidth = 0;
  int16_t BarRight = 0;
  // The most recent drop-down box of this call; BoxDrawn tells whether there was one.
  bool BoxDrawn = false;
  int16_t BoxLeft = 0;
  int16_t BoxTop = 0;
  int16_t BoxRight = 0;
  int16_t BoxBottom = 0;
  FarPointer SavedScreen{};
  MenuSpinnerCodes MenuSpinner;
};

inline MainPickEntry& CurrentEntry(MenuCall& call) { return call.Parsed.Slots[call.MainPick]; }
inline uint8_t CurrentItemCount(MenuCall& call) { return CurrentEntry(call).ItemCount; }
// A box is on the screen while the user works in the list of a main pick with items.
inline bool BoxShown(MenuCall& call) { return call.PulledDown && CurrentItemCount(call) > 0; }

// The whole screen as it was when the call started, in a heap block of
// ScreenRows x 160 bytes laid out as the screen itself.
void SaveMenuScreen(MenuCall& call);
// Columns x1-x2 of rows y1-y2 back from the saved screen.
void RestoreMenuRows(MenuCall& call, int x1, int y1, int x2, int y2);
void RestoreMenuScreen(MenuCall& call);
void FreeMenuScreen(MenuCall& call);
