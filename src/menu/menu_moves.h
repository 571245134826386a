#pragma once
#include "menu/menu_call.h"

// The three moves the keys are made of. Moving to another main pick with a
// list open closes it and opens the new one, on the item it was left on.
void MoveToMainPick(MenuCall& call, int q);
void MoveToItem(MenuCall& call, int k);
void OpenList(MenuCall& call);
// Home and End on the bar: the highlight jumps, no list opens.
void JumpToMainPick(MenuCall& call, int q);
