/*
 * Assembles a font in layers: the face's glyphs, the hand-drawn art over them and, for the text
 * font, the shapes drawn by rule last. Both builders share one start, which differs only in the
 * predicate naming the codes that rules will draw later. On failure they return false with the
 * reason in the error string, and the output font may already be partly filled.
 */
#include "font_builder.h"

#include "block_elements.h"
#include "box_drawing.h"
#include "formats/cp437.h"
#include "spinner.h"

namespace {

constexpr int kFirstRuleCode = 179;  // box drawing 179-218, blocks 219-223
constexpr int kLastRuleCode = 223;

bool DrawnByRule(int code) {
  const bool line_graphics = code >= kFirstRuleCode && code <= kLastRuleCode;
  // The end is exclusive: 150 + 7 * 2 = 164, so 163 is the last spinner code.
  const bool spinner =
      code >= kSpinnerFirstCode && code < kSpinnerFirstCode + kSpinnerPositions * kSpinnerTurns;
  return line_graphics || spinner;
}

// Face first, art over it; every code must end up with a glyph from one of them.
bool StartFont(const FaceGlyphs& face, const GlyphArt& art, bool (*drawn_by_rule)(int), Font& out,
               std::string& error) {
  out.glyphs = face.glyphs;
  out.unicode = kCp437Unicode;
  for (const auto& [code, glyph] : art) out.glyphs[code] = glyph;
  for (int code = 0; code < kGlyphCount; ++code) {
    // A code left to the rules may be missing here, because its glyph is drawn after this check.
    if (!face.present[code] && art.count(code) == 0 && !drawn_by_rule(code)) {
      error = "code " + std::to_string(code) + " has no glyph in the face and none in the art";
      return false;
    }
  }
  return true;
}

bool NothingByRule(int) { return false; }

}  // namespace

bool BuildAdapterFont(const FaceGlyphs& face, const GlyphArt& art, Font& out, std::string& error) {
  return StartFont(face, art, NothingByRule, out, error);
}

bool BuildTextFont(const FaceGlyphs& face, const GlyphArt& art, Font& out, std::string& error) {
  for (const auto& entry : art) {
    if (DrawnByRule(entry.first)) {
      error = "code " + std::to_string(entry.first) + " is drawn by rule and may not be in the art";
      return false;
    }
  }
  // This assigns the whole glyph set and map, so it must come before the drawing calls or it would
  // wipe out their work.
  if (!StartFont(face, art, DrawnByRule, out, error)) return false;
  DrawBoxCharacters(out.glyphs, out.unicode);
  DrawBlockElements(out.glyphs);
  DrawSpinner(out.glyphs, out.unicode);
  return true;
}
