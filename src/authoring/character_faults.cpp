/*
 * Puts a character fault into words for an error message. DescribeCharacterFault answers bad bytes
 * and tabs with fixed sentences; for the other kinds it joins the character's code and name, the
 * reason, and a replacement when StandInFor has one. For U+20AC without a form it gives "'€'
 * U+20AC EURO SIGN: a character without a code page 437 form; write EUR instead".
 */
#include "authoring/character_faults.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdio>

#include "formats/cp437.h"
#include "formats/spinner_glyphs.h"

namespace {
// The text may be longer than the one character it replaces, so following the advice can lengthen
// a line.
struct StandIn {
  char32_t character;
  std::string_view text;
};

// Plain stand-ins: the punctuation editors put in by themselves, and the
// letters and signs whose codes the reader's font gives to the spinner.
constexpr auto kStandIns = std::to_array<StandIn>({
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0x2026, "..."}, {0x2022, "*"}, {0x20AC, "EUR"}, {0x2122, "(TM)"}, {0x00A9, "(C)"}, {0x00AE, "(R)"},
    {0x00FB, "u"}, {0x00F9, "u"}, {0x00FF, "y"}, {0x00D6, "O"}, {0x00DC, "U"}, {0x00A2, "c"}, {0x00A3, "L"},
    {0x00A5, "Y"}, {0x20A7, "Pts"}, {0x0192, "f"}, {0x00E1, "a"}, {0x00ED, "i"}, {0x00F3, "o"}, {0x00FA, "u"},
});

std::string CharacterName(char32_t character) {
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  // ICU reports a name too long for the buffer as a failure, and gives a control character a
  // length of 0; both come back as an empty name, which Named leaves out.
  const int32_t length = u_charName(static_cast<UChar32>(character), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0) return {};
  return std::string(name, static_cast<std::size_t>(length));
}

std::string Named(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string shown;
  // Control characters (below 0x20, 0x7F, 0x80 to 0x9F) are given by code alone, so that none gets
  // into the message.
  if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
    shown = "'";
    AppendUtf8(shown, character);
    shown += "' ";
  }
  const std::string name = CharacterName(character);
  return shown + code + (name.empty() ? "" : " " + name);
}
}  // namespace


std::optional<std::string_view> StandInFor(char32_t character) {
  for (const StandIn& stand_in : kStandIns) {
    if (stand_in.character == character) return stand_in.text;
  }
  return std::nullopt;
}

std::string DescribeCharacterFault(const CharacterFault& fault) {
  switch (fault.kind) {
    case CharacterFaultKind::Malformed:
      return "bytes that are not UTF-8 (a malformed or overlong sequence)";
    case CharacterFaultKind::Tab:
      return "a tab; use spaces";
    case CharacterFaultKind::NoForm:
    case CharacterFaultKind::SpinnerDot:
      break;
  }
  std::string text = Named(fault.character) + ": " +
                     (fault.kind == CharacterFaultKind::SpinnerDot ? "the reader's font draws it as a spinner dot"
                                                                   : "a character without a code page 437 form");
  if (const auto stand_in = StandInFor(fault.character)) text += "; write " + std::string(*stand_in) + " instead";
  return text;
}
