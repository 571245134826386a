#pragma once
#include <cstdint>
#include <string_view>

#include "menu/menu_frame_chars.h"
#include "menu/menu_parse.h"
#include "menu/menu_settings.h"
#include "platform/far_pointer.h"

constexpr uint8_t kSpinnerFirstCode = 150;
constexpr uint8_t kSpinnerLastCode = 163;
constexpr uint8_t kLeftSpinnerStart = 150;
constexpr uint8_t kRightSpinnerStart = 158;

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

// 1 for a framed bar of three rows, 0 for a bar of one row.
inline int BarFrame() { return MenuSettings.Style != 0 ? 1 : 0; }
inline int BarRow() { return MenuSettings.TopRow + BarFrame(); }
// The bar's bottom line, or the row under an unframed bar.
inline int EdgeRow() { return MenuSettings.TopRow + 1 + BarFrame(); }

// Writes a run of cells; the menu keeps its coordinates on the screen.
void PutMenuCells(int x, int y, uint8_t attr, std::string_view text);
void PutMenuChar(int x, int y, uint8_t attr, char c);
