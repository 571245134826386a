/*
 * Tells which font the adapter holds by comparing the glyph bytes themselves, and picks the
 * matching Unicode table.
 */
#include "hosts/display/program_font.h"

#include "pc/adapter_font.h"
#include "pc/machine.h"

namespace {
bool HoldsProgramFont(const std::optional<ProgramFont>& font, const Machine& machine) {
  return font && machine.video.font == *font->glyphs;
}
}  // namespace

std::string FontName(const std::optional<ProgramFont>& font, const Machine& machine) {
  // Tested first, so a program font with the same bytes as the adapter's is still named "program".
  if (HoldsProgramFont(font, machine)) return "program";
  if (machine.video.font == kAdapterFont) return "builtin";
  return "other";
}

const std::array<char32_t, 256>& FontUnicode(const std::optional<ProgramFont>& font, const Machine& machine) {
  if (HoldsProgramFont(font, machine)) return *font->unicode;
  return kAdapterFontUnicode;
}
