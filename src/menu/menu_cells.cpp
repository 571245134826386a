/*
 * Writes menu text and single characters, narrowing int positions to the bytes PutCells takes.
 */
#include "menu/menu_call.h"
#include "screen/screen_writing.h"

void PutMenuCells(int x, int y, uint8_t attr, std::string_view text) {
  PutCells(static_cast<uint8_t>(x), static_cast<uint8_t>(y), attr, text);
}

void PutMenuChar(int x, int y, uint8_t attr, char c) { PutMenuCells(x, y, attr, {&c, 1}); }
