#pragma once
#include "menu/menu_call.h"

// Opens the current main pick's drop-down box, if it has items, and
// highlights its LastItem (item 1 when that is out of range).
void DropSubMenu(MenuCall& call);
// Item k of the current main pick in the open box.
void DrawSubPick(MenuCall& call, int k, bool highlighted);
// Takes the box off the screen, mends the bar's bottom line and records
// the current sub pick as the main pick's LastItem.
void CloseSubMenu(MenuCall& call);
