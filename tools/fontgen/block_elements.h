#pragma once
#include "glyph.h"

// Draws the block characters 219-223 of the program's font: full block, lower
// half (rows 8-15), left half (columns 0-3), right half (columns 4-7) and
// upper half (rows 0-7).
void DrawBlockElements(GlyphSet& glyphs);
