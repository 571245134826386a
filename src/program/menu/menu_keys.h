#pragma once
#include <cstdint>
#include <string_view>

#include "program/menu/menu_call.h"

// Letters a-z become A-Z; every other code stays.
uint8_t UpperCaseKey(uint8_t key);
// Acts on one upper-cased ExtendedKey as the bar or the open list takes it;
// a key without a meaning there does nothing. A letter A-Z is a hot key: on
// the bar it opens the first main pick whose hot key it is, in a list it
// chooses the first such item and finishes the call.
void ActOnMenuKey(MenuCall& call, uint8_t key);

// The first capital letter A-Z of a text and its position from 1; a space
// and position 0 when there is none.
char FindHotKey(std::string_view text, uint8_t& position);
