#pragma once
#include "formats/spinner_glyphs.h"
#include "glyph.h"

// The menu's spinner, codes 150-163 of the program's font: two dots chasing
// each other round a small circle. Code 150 + i shows the pair at position
// i mod 7 of seven positions, so 150-156 is one clockwise turn and 157-163
// the same turn again. The Unicode map gets a bar that turns alike.
constexpr int kSpinnerPositions = 7;
constexpr int kSpinnerTurns = 2;
static_assert(kSpinnerFirstCode + kSpinnerPositions * kSpinnerTurns - 1 == kSpinnerLastCode);

void DrawSpinner(GlyphSet& glyphs, UnicodeMap& unicode);
