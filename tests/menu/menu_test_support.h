#pragma once
#include <initializer_list>
#include <string_view>

#include "menu/menu_definition.h"

// A definition from its lines, element 1 first; the rest stay empty.
MenuDefinition MakeDefinition(std::initializer_list<std::string_view> lines);
