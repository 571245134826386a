#pragma once
#include <cstdint>

#include "program/menu/menu_definition.h"

// Shows the bar and its drop-down lists; returns the chosen main pick and
// item through the two picks, main pick 0 when the user left.
void PullDownMenu(MenuDefinition definition, uint8_t& main_pick, uint8_t& sub_pick);
