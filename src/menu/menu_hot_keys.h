#pragma once
#include "menu/menu_call.h"

// A letter A-Z: on the bar it opens the first main pick whose hot key it is;
// in a list it chooses the first such item and finishes the call.
void HotKeyOnBar(MenuCall& call, char letter);
void HotKeyInList(MenuCall& call, char letter);
