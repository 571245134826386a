#pragma once
#include "program/menu/menu_call.h"

// Column of the first character of main pick p's title.
int TitleColumn(MenuCall& call, int p);
// Sets BarWidth and BarRight, refusing a bar beyond column 80 with menu
// error 7, then draws the bar, its titles, the current main pick's
// highlight and the bar's corner highlight.
void DrawMenuBar(MenuCall& call);
void DrawMainPick(MenuCall& call, int p, bool highlighted);
// The light falls from the top left: a bright corner at column x, row y,
// fading along the top and down the side of a bar or a box.
void DrawCornerHighlight(MenuCall& call, int x, int y);
