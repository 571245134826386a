#pragma once
#include "program/menu/menu_call.h"

// Opens the current main pick's drop-down box, if it has items, and
// highlights its LastItem (item 1 when that is out of range).
void DropSubMenu(MenuCall& call);
// Item k of the current main pick in the open box.
void DrawSubPick(MenuCall& call, int k, bool highlighted);
// Takes the box off the screen, mends the bar's bottom line and records
// the current sub pick as the main pick's LastItem.
void CloseSubMenu(MenuCall& call);

// The moves the keys are made of. Moving to another main pick with a list
// open closes it and opens the new one, on the item it was left on.
void MoveToMainPick(MenuCall& call, int q);
void MoveToItem(MenuCall& call, int k);
void OpenList(MenuCall& call);
// Home and End on the bar: the highlight jumps, no list opens.
void JumpToMainPick(MenuCall& call, int q);

// One pass without a keystroke: sleeps 25 ms, turns both spinners a step
// and shows them on the highlighted item's row of an open box.
void MenuIdleStep(MenuCall& call);
