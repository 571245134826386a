/*
 * Checks the program's 8 by 16 text font in two forms: the bitmap in TextFont and the table
 * TextFontUnicode that stands for it on a Unicode terminal. The bitmap tests cut single glyphs out
 * of the font and compare them with drawn pictures, edge patterns or counts of connected dots. The
 * Unicode tests compare the table with code page 437, with expected characters and with the
 * characters that installed fonts report. Two ranges have rules of their own throughout: the
 * spinner at codes 150 to 163 and the box lines at 179 to 218.
 */
#include "program/resources/text_font.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "pc/adapter_font.h"
#include "formats/cp437.h"
#include "support/run_binary.h"

namespace {

using Glyph = std::array<uint8_t, 16>;

// A glyph is 16 consecutive bytes, one for each row from the top, so code 65 starts at byte 1040.
// The code must lie in 0 to 255, or the copy leaves the array.
Glyph GlyphOf(const std::array<uint8_t, 4096>& font, int code) {
  Glyph glyph;
  std::copy_n(font.begin() + code * 16, 16, glyph.begin());
  return glyph;
}

Glyph TextGlyph(int code) { return GlyphOf(TextFont, code); }

// Column 0 is the leftmost pixel and sits in bit 7, as VGA fonts store it: a row of 0x18 has
// columns 3 and 4 set.
bool Pixel(const Glyph& glyph, int column, int row) { return (glyph[row] >> (7 - column)) & 1; }

// A glyph drawn as 16 rows of '#' and '.'.
Glyph Picture(const std::array<const char*, 16>& rows) {
  // Starts blank because the loops only ever set bits: "...##..." becomes 0x10 | 0x08 = 0x18. Each
  // row must have at least eight characters, since eight are read without looking for an end.
  Glyph glyph{};
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (rows[row][column] == '#') glyph[row] = static_cast<uint8_t>(glyph[row] | (0x80 >> column));
    }
  }
  return glyph;
}

// What leaves a cell through one edge: nothing, a thin line or a thick one. The double lines of
// code page 437 are drawn in this font as a single thick stroke.
enum Arm { kNone, kSingle, kDouble };

struct BoxCase {
  int code;
  Arm up, down, left, right;
};

// Code page 437's box-drawing characters by the lines leaving each edge.
constexpr std::array<BoxCase, 40> kBoxCases = {{
    {179, kSingle, kSingle, kNone, kNone},     {180, kSingle, kSingle, kSingle, kNone},
    {181, kSingle, kSingle, kDouble, kNone},   {182, kDouble, kDouble, kSingle, kNone},
    {183, kNone, kDouble, kSingle, kNone},     {184, kNone, kSingle, kDouble, kNone},
    {185, kDouble, kDouble, kDouble, kNone},   {186, kDouble, kDouble, kNone, kNone},
    {187, kNone, kDouble, kDouble, kNone},     {188, kDouble, kNone, kDouble, kNone},
    {189, kDouble, kNone, kSingle, kNone},     {190, kSingle, kNone, kDouble, kNone},
    {191, kNone, kSingle, kSingle, kNone},     {192, kSingle, kNone, kNone, kSingle},
    {193, kSingle, kNone, kSingle, kSingle},   {194, kNone, kSingle, kSingle, kSingle},
    {195, kSingle, kSingle, kNone, kSingle},   {196, kNone, kNone, kSingle, kSingle},
    {197, kSingle, kSingle, kSingle, kSingle}, {198, kSingle, kSingle, kNone, kDouble},
    {199, kDouble, kDouble, kNone, kSingle},   {200, kDouble, kNone, kNone, kDouble},
    {201, kNone, kDouble, kNone, kDouble},     {202, kDouble, kNone, kDouble, kDouble},
    {203, kNone, kDouble, kDouble, kDouble},   {204, kDouble, kDouble, kNone, kDouble},
    {205, kNone, kNone, kDouble, kDouble},     {206, kDouble, kDouble, kDouble, kDouble},
    {207, kSingle, kNone, kDouble, kDouble},   {208, kDouble, kNone, kSingle, kSingle},
    {209, kNone, kSingle, kDouble, kDouble},   {210, kNone, kDouble, kSingle, kSingle},
    {211, kDouble, kNone, kNone, kSingle},     {212, kSingle, kNone, kNone, kDouble},
    {213, kNone, kSingle, kNone, kDouble},     {214, kNone, kDouble, kNone, kSingle},
    {215, kDouble, kDouble, kSingle, kSingle}, {216, kSingle, kSingle, kDouble, kDouble},
    {217, kSingle, kNone, kSingle, kNone},     {218, kNone, kSingle, kNone, kSingle},
}};

// Pixels along the top or bottom edge: a single line is columns 3-4, a
// double one the thick line of columns 3-5.
uint8_t EdgeRow(Arm arm) { return arm == kSingle ? 0x18 : arm == kDouble ? 0x1C : 0x00; }

// Rows set along the left or right edge: row 7, or rows 6-8.
uint16_t EdgeColumn(Arm arm) { return arm == kSingle ? 0x0080 : arm == kDouble ? 0x01C0 : 0x0000; }

// The counterpart of a row byte for a column: bit n stands for row n, with the top row in bit 0.
// Row 7 alone is therefore 0x0080 and rows 6 to 8 are 0x01C0, the values EdgeColumn returns.
uint16_t ColumnMask(const Glyph& glyph, int column) {
  uint16_t mask = 0;
  for (int row = 0; row < 16; ++row) mask = static_cast<uint16_t>(mask | (Pixel(glyph, column, row) << row));
  return mask;
}

TEST(TextFont, BoxLinesAreThinOrThickAtEveryEdge) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    const Glyph glyph = TextGlyph(c.code);
    // The whole edge row or column is compared, so a stray pixel fails as well as a missing one.
    // Because the same arm gives the same pattern at opposite edges, lines join from cell to cell
    // without a step.
    EXPECT_EQ(glyph[0], EdgeRow(c.up));
    EXPECT_EQ(glyph[15], EdgeRow(c.down));
    EXPECT_EQ(ColumnMask(glyph, 0), EdgeColumn(c.left));
    EXPECT_EQ(ColumnMask(glyph, 7), EdgeColumn(c.right));
    // Nothing but strokes: every pixel is on the vertical or horizontal band.
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 8; ++column) {
        // The band is as wide as a thick stroke for every code, so this finds pixels away from the
        // lines but not a thin line that swells inside the cell. The drawn joints in the next test
        // settle exact shapes for six codes.
        const bool on_band = (column >= 3 && column <= 5) || (row >= 6 && row <= 8);
        if (!on_band) {
          EXPECT_FALSE(Pixel(glyph, column, row)) << column << "," << row;
        }
      }
    }
  }
}

TEST(TextFont, BoxJointsCloseAsOneStroke) {
  struct Case {
    int code;
    std::array<const char*, 16> rows;
  };
  // The samples cover straight lines, a thick corner, a thin cross and mixed joints. In 181 the
  // thick left arm runs to column 4, the far side of the thin vertical, so no notch is left where
  // they meet.
  const std::array<Case, 6> cases = {{
      {205, {"........", "........", "........", "........", "........", "........", "########", "########",
             "########", "........", "........", "........", "........", "........", "........", "........"}},
      {186, {"...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###..",
             "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###.."}},
      {201, {"........", "........", "........", "........", "........", "........", "...#####", "...#####",
             "...#####", "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###.."}},
      {181, {"...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "#####...", "#####...",
             "#####...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."}},
      {214, {"........", "........", "........", "........", "........", "........", "........", "...#####",
             "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "...###.."}},
      {197, {"...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "########",
             "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."}},
  }};
  for (const Case& c : cases) EXPECT_EQ(TextGlyph(c.code), Picture(c.rows)) << "code " << c.code;
}

TEST(TextFont, BlockCharactersFillTheirPart) {
  struct Case {
    int code;
    int first_column, last_column, first_row, last_row;
  };
  // Bounds are inclusive, and each pixel is checked both ways: set inside, clear outside. Codes
  // 223 and 220 split the cell between rows 7 and 8, and 221 and 222 between columns 3 and 4, so
  // each pair fills the cell without overlap.
  const std::array<Case, 5> cases = {{
      {219, 0, 7, 0, 15}, {220, 0, 7, 8, 15}, {221, 0, 3, 0, 15}, {222, 4, 7, 0, 15}, {223, 0, 7, 0, 7},
  }};
  for (const Case& c : cases) {
    const Glyph glyph = TextGlyph(c.code);
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool inside = column >= c.first_column && column <= c.last_column && row >= c.first_row &&
                            row <= c.last_row;
        EXPECT_EQ(Pixel(glyph, column, row), inside) << c.code << " at " << column << "," << row;
      }
    }
  }
}

// The number of separate groups of touching pixels (sides, not corners).
int Blobs(const Glyph& glyph) {
  // A flood fill: the scan counts a set pixel that no earlier group has reached, then the stack
  // spreads from it to all pixels joined to it. Two pixels that meet only at a corner count as two
  // groups.
  std::array<std::array<bool, 8>, 16> seen{};
  int blobs = 0;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!Pixel(glyph, column, row) || seen[row][column]) continue;
      ++blobs;
      std::vector<std::pair<int, int>> stack = {{column, row}};
      // Marked when pushed, not when popped, so that a pixel with several set neighbours is not
      // stacked twice.
      seen[row][column] = true;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        const std::array<std::pair<int, int>, 4> near = {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
        for (const auto& [nx, ny] : near) {
          // The range tests must come first, since both seen and Pixel index with these numbers.
          if (nx < 0 || nx > 7 || ny < 0 || ny > 15 || seen[ny][nx] || !Pixel(glyph, nx, ny)) continue;
          seen[ny][nx] = true;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  return blobs;
}

TEST(TextFont, SpinnerIsTwoDotsTurningThroughSevenPlacesTwice) {
  // A set keeps equal glyphs once, so a size of 7 proves that the seven places differ. Codes 157
  // to 163 must repeat 150 to 156 in the same order.
  std::set<Glyph> turn;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("code " + std::to_string(150 + i));
    const Glyph glyph = TextGlyph(150 + i);
    EXPECT_EQ(Blobs(glyph), 2);
    EXPECT_EQ(TextGlyph(157 + i), glyph);
    turn.insert(glyph);
  }
  EXPECT_EQ(turn.size(), 7u);
}

TEST(TextFont, SpinnerNeighboursShareOneDot) {
  // One step moves one dot on: the pair at i and the pair at i + 1 overlap in
  // exactly one dot, so the motion reads as turning, not jumping.
  for (int i = 0; i < 7; ++i) {
    const Glyph now = TextGlyph(150 + i);
    // The remainder closes the circle: step 6 compares code 156 with code 150.
    const Glyph next = TextGlyph(150 + (i + 1) % 7);
    Glyph common{};
    // The AND keeps just the pixels set in both glyphs, which must form one connected dot.
    for (int row = 0; row < 16; ++row) common[row] = now[row] & next[row];
    EXPECT_EQ(Blobs(common), 1) << "step " << i;
  }
}

TEST(TextFont, UnicodeShowsThickLinesHeavyAndTheSpinnerAsATurningBar) {
  struct Case {
    int code;
    char32_t unicode;
  };
  // Thick arms map to heavy lines and thin ones to light: 181 has a thin vertical and a thick left
  // arm, hence ┥, light upright with a heavy arm.
  const std::array<Case, 12> cases = {{
      {179, U'│'}, {196, U'─'}, {186, U'┃'}, {205, U'━'}, {201, U'┏'}, {188, U'┛'},
      {206, U'╋'}, {181, U'┥'}, {199, U'┠'}, {209, U'┯'}, {214, U'┎'}, {216, U'┿'},
  }};
  for (const Case& c : cases) EXPECT_EQ(TextFontUnicode[c.code], c.unicode) << c.code;
  for (int code = 179; code <= 218; ++code) {
    // The light and heavy box drawings; none of the double-line ones.
    EXPECT_GE(TextFontUnicode[code], U'\u2500') << code;
    EXPECT_LE(TextFontUnicode[code], U'\u254B') << code;
  }
  // A bar pointing at the pair, turning clockwise: / ─ \ │ and round again.
  const std::array<char32_t, 7> bars = {U'/', U'─', U'\\', U'│', U'/', U'─', U'\\'};
  // Four bar shapes serve seven places, so characters repeat within a turn: 150 and 154 are both
  // '/'. Unlike the glyphs, these entries cannot be required to differ.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(TextFontUnicode[150 + i], bars[i]) << 150 + i;
    EXPECT_EQ(TextFontUnicode[157 + i], bars[i]) << 157 + i;
  }
}

// The code points a font has, as fc-query lists them: hex ranges.
std::set<char32_t> FontCharset(const std::string& family) {
  // fc-match names the nearest font it has even when the family is missing, so success here does
  // not prove that the family is installed; the name fc-query reports is checked for that. An
  // empty set is the answer for a failed lookup and for a substitute.
  const ProcessResult file = RunProcess({"/usr/bin/fc-match", "-f", "%{file}", family});
  std::set<char32_t> charset;
  if (file.exit_code != 0 || file.out.empty()) return charset;
  const ProcessResult query = RunProcess({"/usr/bin/fc-query", "-f", "%{family}\n%{charset}", file.out});
  std::istringstream lines(query.out);
  std::string families, range;
  // The query format puts the family names on the first line, so what remains in the stream is the
  // list of ranges.
  std::getline(lines, families);
  if (families.find(family) == std::string::npos) return charset;  // fell back to another face
  while (lines >> range) {
    const auto dash = range.find('-');
    // Both ends are hexadecimal and inclusive: "20-7e" adds 0x20 to 0x7E. A lone "a0" has no dash,
    // so substr takes all of it and last equals first.
    const char32_t first = std::stoul(range.substr(0, dash), nullptr, 16);
    const char32_t last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1), nullptr, 16);
    for (char32_t c = first; c <= last; ++c) charset.insert(c);
  }
  return charset;
}

TEST(TextFont, TheSpinnersCharactersAreInTheUsualMonospaceFacesAndTheConsoleFont) {
  std::set<char32_t> cp437(kCp437Unicode.begin(), kCp437Unicode.end());
  for (int code = 150; code <= 163; ++code) {
    // The Linux console's default font is code page 437.
    EXPECT_TRUE(cp437.contains(TextFontUnicode[code])) << code;
  }
  for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono"}) {
    const std::set<char32_t> charset = FontCharset(family);
    if (charset.empty()) {
      // An absent font fails the test instead of skipping it, and the loop goes on so that the
      // other family is still checked.
      ADD_FAILURE() << family << " is not installed (fontconfig cannot find it)";
      continue;
    }
    for (int code = 150; code <= 163; ++code) {
      EXPECT_TRUE(charset.contains(TextFontUnicode[code])) << family << " lacks code " << code;
    }
  }
}

TEST(TextFont, UnicodeIsCodePage437ElsewhereAndTheBoxesAreDistinct) {
  std::set<char32_t> boxes;
  for (int code = 0; code < 256; ++code) {
    const bool box = code >= 179 && code <= 218;
    const bool spinner = code >= 150 && code <= 163;
    if (box) boxes.insert(TextFontUnicode[code]);
    if (!box && !spinner) {
      EXPECT_EQ(TextFontUnicode[code], kCp437Unicode[code]) << code;
    }
  }
  // 179 to 218 are 40 codes, so 40 different characters means that no two boxes look alike on a
  // Unicode terminal.
  EXPECT_EQ(boxes.size(), 40u);
}

TEST(TextFont, StartsFromTheBoldFace) {
  // The same letters as the adapter's regular face, with heavier strokes.
  for (int code : {0x41, 0x67, 0x4D, 0x30, 0x82}) {
    // Set pixels are summed over the 16 rows of each face; a heavier stroke needs more of them.
    int text = 0, adapter = 0;
    for (int row = 0; row < 16; ++row) {
      text += std::popcount(TextFont[code * 16 + row]);
      adapter += std::popcount(kAdapterFont[code * 16 + row]);
    }
    EXPECT_GT(text, adapter) << code;
  }
}

// The glyphs of an art file, read as the build reads it.
std::map<int, Glyph> ReadArt(const std::string& name) {
  // Lines that do not begin with "code " are skipped, so text between the glyphs does no harm.
  // After such a line the next 16 are taken as rows whatever they hold, and a code that occurs
  // twice keeps its later drawing.
  std::ifstream in(std::string(ORM_SOURCE_DIR) + "/src/program/resources/art/" + name);
  std::map<int, Glyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("code ", 0) != 0) continue;
    const int code = std::stoi(line.substr(5));
    std::array<std::string, 16> rows;
    for (auto& row : rows) std::getline(in, row);
    // Picture wants C strings; these point into rows and are used up before rows goes out of
    // scope.
    std::array<const char*, 16> pointers;
    for (int i = 0; i < 16; ++i) pointers[i] = rows[i].c_str();
    glyphs[code] = Picture(pointers);
  }
  return glyphs;
}

TEST(TextFont, HandDrawnGlyphsComeFromTheArt) {
  struct Case {
    const char* art;
    const std::array<uint8_t, 4096>* font;
  };
  for (const Case& c : {Case{"text_font_glyphs.txt", &TextFont}, Case{"adapter_font_glyphs.txt", &kAdapterFont}}) {
    SCOPED_TRACE(c.art);
    const auto art = ReadArt(c.art);
    // An art file that could not be opened gives an empty map, and the comparison loop below would
    // then pass without checking a glyph. Requiring three known codes prevents that.
    for (int code : {0, 7, 14}) ASSERT_EQ(art.count(code), 1u) << code;
    for (const auto& [code, glyph] : art) EXPECT_EQ(GlyphOf(*c.font, code), glyph) << code;
    EXPECT_NE(GlyphOf(*c.font, 7), Glyph{});
    EXPECT_NE(GlyphOf(*c.font, 14), Glyph{});
    EXPECT_EQ(GlyphOf(*c.font, 0), Glyph{});
  }
}

}  // namespace
