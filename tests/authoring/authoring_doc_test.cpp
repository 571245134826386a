// docs/authoring.md's list of the characters a text may hold is the one the
// reader's font and pack's rules give: the test writes the list afresh and
// compares, and it ties the codes pack refuses to the glyphs the font draws.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/character_faults.h"
#include "formats/cp437.h"
#include "formats/spinner_glyphs.h"
#include "program/resources/text_font.h"

namespace {
constexpr char32_t kFirstDoubleLine = 0x2550, kLastDoubleLine = 0x256C;
// CharacterList leaves both codes out: 13 by the check in its loop, 255 because the loop stops
// before it.
constexpr int kLineEndCode = 13, kBlankCode = 255;
constexpr std::size_t kPerRow = 24;

bool IsDoubleLine(char32_t c) { return c >= kFirstDoubleLine && c <= kLastDoubleLine; }

std::string Utf8(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return text;
}

// Each entry brings its separator in front of it: entry 0 gets only the indent, entries 24, 48 and
// so on a line end and the indent, the others one space. An empty list still gives one line end.
std::string Rows(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    text += (k % kPerRow == 0 ? (k == 0 ? "    " : "\n    ") : " ") + entries[k];
  }
  return text + "\n";
}

// The list as docs/authoring.md should have it.
std::string CharacterList() {
  std::vector<std::string> safe, thick, spinner;
  for (int code = 1; code < kBlankCode; ++code) {
    const char32_t c = kCp437Unicode[code];
    // The list's opening sentence covers plain ASCII, so 0x20 to 0x7E are passed over; 0x7F lies
    // outside that range and goes on to be sorted.
    if ((code >= 0x20 && code < 0x7F) || code == kLineEndCode) continue;
    if (IsSpinnerCode(static_cast<unsigned>(code))) {
      spinner.push_back(Utf8(c) + " (" + std::string(*StandInFor(c)) + ")");
      continue;
    }
    safe.push_back(Utf8(c));
    // A character drawn otherwise lands in both lists, since thick is a part of safe.
    if (TextFontUnicode[code] != c) thick.push_back(Utf8(c));
  }
  return "Besides plain ASCII, a text may hold these characters of code page 437:\n\n" + Rows(safe) +
         "\nThe reader's font draws the double lines among them as thick single lines:\n\n" + Rows(thick) +
         "\nIt draws these as the dots of the menu's spinner, so pack refuses them\n"
         "and says what to write instead:\n\n" +
         Rows(spinner);
}

TEST(FontAndPack, TheFontDrawsOtherwiseOnlyTheSpinnerCodesAndTheDoubleLines) {
  for (int code = 0; code < 256; ++code) {
    const bool spinner = IsSpinnerCode(static_cast<unsigned>(code));
    const bool differs = TextFontUnicode[code] != kCp437Unicode[code];
    if (spinner) {
      EXPECT_TRUE(differs) << "code " << code << " is refused, yet the font draws it as code page 437 has it";
      EXPECT_TRUE(StandInFor(kCp437Unicode[code])) << "code " << code << " has no stand-in";
    } else if (differs) {
      // This holds one way only: a double line that the font draws as code page 437 has it passes
      // too.
      EXPECT_TRUE(IsDoubleLine(kCp437Unicode[code])) << "the font draws code " << code << " as something else";
    }
  }
}

TEST(AuthoringGuide, ListsTheCharactersTheFontDraws) {
  std::ifstream in(ORM_SOURCE_DIR "/docs/authoring.md");
  std::stringstream guide;
  guide << in.rdbuf();
  const std::string begin = "<!-- characters: checked against the font by tests/authoring/authoring_doc_test.cpp -->\n";
  const std::string end = "<!-- end of characters -->";
  // The opening mark takes in its own line end, so the text compared starts with the blank line
  // after it. A guide that cannot be opened reads as empty, and the ASSERTs then stop the test
  // before npos gets into the arithmetic.
  const std::size_t from = guide.str().find(begin), to = guide.str().find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(guide.str().substr(from + begin.size(), to - from - begin.size()), "\n" + CharacterList() + "\n")
      << "docs/authoring.md should say, between the marks:\n\n" << CharacterList();
}
}  // namespace
