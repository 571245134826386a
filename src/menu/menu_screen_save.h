#pragma once
#include "menu/menu_call.h"

// The whole screen as it was when the call started, in a heap block of
// ScreenRows x 160 bytes laid out as the screen itself.
void SaveMenuScreen(MenuCall& call);
// Columns x1-x2 of rows y1-y2 back from the saved screen.
void RestoreMenuRows(MenuCall& call, int x1, int y1, int x2, int y2);
void RestoreMenuScreen(MenuCall& call);
void FreeMenuScreen(MenuCall& call);
