#pragma once
#include "menu/menu_call.h"

// One pass without a keystroke: sleeps 25 ms, turns both spinners a step
// and shows them on the highlighted item's row of an open box.
void MenuIdleStep(MenuCall& call);
