#pragma once
#include <array>
#include <cstdint>

#include "formats/spinner_glyphs.h"
#include "program/menu/menu_settings.h"

// Where the menu's parts stand and the colours it draws over its frames;
// colours as foreground and background. Everything else comes from the
// settings.

// 1 for a framed bar of three rows, 0 for a bar of one row.
inline int BarFrame() { return MenuSettings.Style != 0 ? 1 : 0; }
inline int BarRow() { return MenuSettings.TopRow + BarFrame(); }
// The bar's bottom line, or the row under an unframed bar.
inline int EdgeRow() { return MenuSettings.TopRow + 1 + BarFrame(); }

// The corner highlights: the bar's lies at the screen's corner whatever the
// bar's position, the box's at the box's own.
constexpr int kBarCornerColumn = 1, kBarCornerRow = 1;
constexpr uint8_t kCornerBrightFore = 15, kCornerBrightBack = 0;
constexpr uint8_t kCornerFadeFore = 7, kCornerFadeBack = 0;
// Where the box meets the bar's bottom edge.
constexpr uint8_t kShadowFore = 8, kShadowBack = 0;

// The two spinners beside the highlighted item of an open box turn in
// opposite directions through the font's 14 spinner glyphs
// (kSpinnerFirstCode to kSpinnerLastCode).
constexpr uint8_t kLeftSpinnerStart = 150;
constexpr uint8_t kRightSpinnerStart = 158;
constexpr uint8_t kSpinnerFore = 15, kSpinnerBack = 3;

// The lines the menu draws itself over the frames: corner highlights,
// marks on the bar's edge and its repairs.
struct MenuFrameCharSet {
  char TopLeft;
  char BottomRight;
  char Vertical;
  char Horizontal;
};

// A set from its code page 437 codes.
constexpr MenuFrameCharSet FrameCharsOfCodes(int top_left, int bottom_right, int vertical, int horizontal) {
  return {static_cast<char>(top_left), static_cast<char>(bottom_right), static_cast<char>(vertical),
          static_cast<char>(horizontal)};
}

// Indexed by style: 0 and everything above 2 use the first entry.
inline constexpr auto kMenuFrameCharSets = std::to_array<MenuFrameCharSet>({
    FrameCharsOfCodes(' ', ' ', ' ', ' '),
    FrameCharsOfCodes(218, 217, 179, 196),
    FrameCharsOfCodes(201, 188, 186, 205),
});
static_assert(kMenuFrameCharSets.size() == 3);

// Single or double line for styles 1 and 2, spaces for any other style.
inline MenuFrameCharSet ChooseMenuFrameChars(uint8_t style) {
  return style < kMenuFrameCharSets.size() ? kMenuFrameCharSets[style] : kMenuFrameCharSets[0];
}
