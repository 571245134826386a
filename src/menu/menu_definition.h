#pragma once
#include "platform/bounded_string.h"

// The flat list of text lines the pull-down menu is built from: a line that
// begins with a backslash names a main pick, the lines after it are its
// items, and a line of exactly two backslashes ends the menu.
constexpr std::size_t kMenuLineLength = 30;
constexpr std::size_t kMenuDefinitionLines = 60;
using MenuLine = BoundedString<kMenuLineLength>;
using MenuDefinition = OneBasedArray<MenuLine, kMenuDefinitionLines>;
