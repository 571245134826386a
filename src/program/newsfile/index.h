#pragma once
#include <cstdint>

#include "program/menu/menu_definition.h"

extern MenuDefinition TheMenuDefinition;

// Reads the data file's index into ArticleOffset, ArticleLength and the menu
// list, and writes the section count through the console.
void LoadIndex();
