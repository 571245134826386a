/*
 * Fills one rectangle per block character, with inclusive bounds, and replaces the glyph stored
 * under its code.
 */
#include "block_elements.h"

namespace {

struct BlockElement {
  uint8_t code;
  int first_column, last_column, first_row, last_row;
};

constexpr auto kBlockElements = std::to_array<BlockElement>({
    {219, 0, 7, 0, 15},
    {220, 0, 7, 8, 15},
    {221, 0, 3, 0, 15},
    {222, 4, 7, 0, 15},
    {223, 0, 7, 0, 7},
});
// Catches a missing or extra entry, but not a code listed twice.
static_assert(kBlockElements.size() == 223 - 219 + 1);

}  // namespace

void DrawBlockElements(GlyphSet& glyphs) {
  for (const BlockElement& block : kBlockElements) {
    Glyph glyph{};
    FillRect(glyph, block.first_column, block.last_column, block.first_row, block.last_row);
    glyphs[block.code] = glyph;
  }
}
