#include "spinner.h"

namespace {

struct Dot {
  int column, row;  // top left pixel of a 2x2 dot
};

// Seven places round a circle (a little taller than wide, as the cell is),
// clockwise from the top and mirrored about the cell's middle. Neighbours
// never touch, so a pair always reads as two dots.
constexpr auto kDots = std::to_array<Dot>({
    {3, 3}, {6, 5}, {6, 8}, {5, 11}, {1, 11}, {0, 8}, {0, 5},
});
static_assert(kDots.size() == kSpinnerPositions);

// The pair at position i (dots i and i + 1) as a bar through the middle
// pointing at it, turning clockwise with the glyphs. Bars, not braille:
// the usual monospace faces and the Linux console's code page 437 font all
// have these four.
constexpr auto kBars = std::to_array<char32_t>({
    U'/', U'\u2500', U'\\', U'\u2502', U'/', U'\u2500', U'\\',
});
static_assert(kBars.size() == kSpinnerPositions);

Glyph DrawPair(int position) {
  Glyph glyph{};
  for (const Dot& dot : {kDots[position], kDots[(position + 1) % kSpinnerPositions]}) {
    FillRect(glyph, dot.column, dot.column + 1, dot.row, dot.row + 1);
  }
  return glyph;
}

}  // namespace

void DrawSpinner(GlyphSet& glyphs, UnicodeMap& unicode) {
  for (int step = 0; step < kSpinnerPositions * kSpinnerTurns; ++step) {
    const int position = step % kSpinnerPositions;
    glyphs[kSpinnerFirstCode + step] = DrawPair(position);
    unicode[kSpinnerFirstCode + step] = kBars[position];
  }
}
