#pragma once
#include <cstdint>

#include "menu/menu_call.h"

// Letters a-z become A-Z; every other code stays.
uint8_t UpperCaseKey(uint8_t key);
// Acts on one upper-cased ExtendedKey as the bar or the open list takes it;
// a key without a meaning there does nothing.
void ActOnMenuKey(MenuCall& call, uint8_t key);
