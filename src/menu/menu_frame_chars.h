#pragma once
#include <cstdint>

// The lines the menu draws itself over the frames: corner highlights,
// marks on the bar's edge and its repairs.
struct MenuFrameCharSet {
  char TopLeft;
  char BottomRight;
  char Vertical;
  char Horizontal;
};

// Single or double line for styles 1 and 2, spaces for any other style.
MenuFrameCharSet ChooseMenuFrameChars(uint8_t style);
