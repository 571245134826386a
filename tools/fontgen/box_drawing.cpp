/*
 * Builds each box character from up to four arms that meet in the middle of the cell. The table
 * gives the line kind of each arm; Stroke turns it into a band of columns or rows, Union finds the
 * area where the arms cross, and DrawBox fills one rectangle per arm up to the far side of that
 * area.
 */
#include "box_drawing.h"

#include <algorithm>
#include <array>

namespace {

enum class Line : uint8_t { kNone, kSingle, kDouble };

struct BoxCharacter {
  uint8_t code;
  Line up, down, left, right;
  char32_t unicode;  // light for single, heavy for double
};

constexpr Line N = Line::kNone;
constexpr Line S = Line::kSingle;
constexpr Line D = Line::kDouble;

constexpr auto kBoxCharacters = std::to_array<BoxCharacter>({
    // code up down left right
    {179, S, S, N, N, U'│'},
    {180, S, S, S, N, U'┤'},
    {181, S, S, D, N, U'┥'},
    {182, D, D, S, N, U'┨'},
    {183, N, D, S, N, U'┒'},
    {184, N, S, D, N, U'┑'},
    {185, D, D, D, N, U'┫'},
    {186, D, D, N, N, U'┃'},
    {187, N, D, D, N, U'┓'},
    {188, D, N, D, N, U'┛'},
    {189, D, N, S, N, U'┚'},
    {190, S, N, D, N, U'┙'},
    {191, N, S, S, N, U'┐'},
    {192, S, N, N, S, U'└'},
    {193, S, N, S, S, U'┴'},
    {194, N, S, S, S, U'┬'},
    {195, S, S, N, S, U'├'},
    {196, N, N, S, S, U'─'},
    {197, S, S, S, S, U'┼'},
    {198, S, S, N, D, U'┝'},
    {199, D, D, N, S, U'┠'},
    {200, D, N, N, D, U'┗'},
    {201, N, D, N, D, U'┏'},
    {202, D, N, D, D, U'┻'},
    {203, N, D, D, D, U'┳'},
    {204, D, D, N, D, U'┣'},
    {205, N, N, D, D, U'━'},
    {206, D, D, D, D, U'╋'},
    {207, S, N, D, D, U'┷'},
    {208, D, N, S, S, U'┸'},
    {209, N, S, D, D, U'┯'},
    {210, N, D, S, S, U'┰'},
    {211, D, N, N, S, U'┖'},
    {212, S, N, N, D, U'┕'},
    {213, N, S, N, D, U'┍'},
    {214, N, D, N, S, U'┎'},
    {215, D, D, S, S, U'╂'},
    {216, S, S, D, D, U'┿'},
    {217, S, N, S, N, U'┘'},
    {218, N, S, N, S, U'┌'},
});
static_assert(kBoxCharacters.size() == 218 - 179 + 1);

// The columns of a vertical stroke or the rows of a horizontal one.
struct Band {
  int first = 0;
  // The default band is empty, because its last position comes before its first; Stroke returns it
  // for an absent arm.
  int last = -1;
  bool Empty() const { return last < first; }
};

constexpr Band kSingleColumns{3, 4};
constexpr Band kDoubleColumns{3, 5};
constexpr Band kSingleRows{7, 7};
constexpr Band kDoubleRows{6, 8};

Band Stroke(Line line, Band single, Band thick) {
  if (line == Line::kSingle) return single;
  if (line == Line::kDouble) return thick;
  return {};
}

Band Union(Band a, Band b) {
  // Empty bands must be sorted out first: merging {3, 5} with {0, -1} by minimum and maximum would
  // give {0, 5} and widen the stroke to the cell's edge.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

// Each arm runs from its edge of the cell across the strokes that cross it,
// so corners and joints close without gaps or spurs.
Glyph DrawBox(const BoxCharacter& box) {
  const Band up = Stroke(box.up, kSingleColumns, kDoubleColumns);
  const Band down = Stroke(box.down, kSingleColumns, kDoubleColumns);
  const Band left = Stroke(box.left, kSingleRows, kDoubleRows);
  const Band right = Stroke(box.right, kSingleRows, kDoubleRows);
  Band columns = Union(up, down);
  Band rows = Union(left, right);
  // A straight line has no stroke across it, yet its two arms still need a place to meet. For code
  // 196 the columns become 3 to 4, so left fills columns 0 to 4 and right 3 to 7, a full row. Left
  // empty, the band would end at -1 and the left arm would have no width.
  if (columns.Empty()) columns = kSingleColumns;
  if (rows.Empty()) rows = kSingleRows;
  Glyph glyph{};
  // For code 201, down and right double, the columns are 3 to 5 and the rows 6 to 8. Down fills
  // rows 6 to 15 and right fills columns 3 to 7, so both cover the corner square.
  if (!up.Empty()) FillRect(glyph, up.first, up.last, 0, rows.last);
  if (!down.Empty()) FillRect(glyph, down.first, down.last, rows.first, kGlyphHeight - 1);
  if (!left.Empty()) FillRect(glyph, 0, columns.last, left.first, left.last);
  if (!right.Empty()) FillRect(glyph, columns.first, kGlyphWidth - 1, right.first, right.last);
  return glyph;
}

}  // namespace

void DrawBoxCharacters(GlyphSet& glyphs, UnicodeMap& unicode) {
  for (const BoxCharacter& box : kBoxCharacters) {
    glyphs[box.code] = DrawBox(box);
    unicode[box.code] = box.unicode;
  }
}
