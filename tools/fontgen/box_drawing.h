#pragma once
#include "glyph.h"

// Draws the box-drawing characters 179-218 of the program's font from their
// arms: a single line is two columns wide (3-4) or one row high (7); a double
// line becomes one thick line, three columns wide (3-5) or three rows high
// (6-8). The Unicode map gets the light and heavy characters these shapes are.
void DrawBoxCharacters(GlyphSet& glyphs, UnicodeMap& unicode);
