/*
 * Checks the choice between UTF-8 and ASCII output and the ASCII that takes the place of other
 * characters. CodesetNamed judges a codeset by its name, and CodesetOfEnvironment finds the one
 * the locale variables ask for. AsciiStandIn then replaces single characters, AsciiShapes a table
 * of 256 and AsciiText a whole UTF-8 string.
 */
#include "hosts/terminal/terminal_codeset.h"

#include <gtest/gtest.h>

#include "formats/cp437.h"
#include "support/scoped_environment.h"

namespace {
// Case, hyphen and underscore make no difference to the name, but the digits do: UTF-16 counts as
// ASCII, and so does an empty name.
TEST(TerminalCodeset, OnlyUtf8IsUtf8) {
  const std::vector<std::pair<const char*, TerminalCodeset>> cases = {
      {"UTF-8", TerminalCodeset::Utf8},          {"utf8", TerminalCodeset::Utf8},
      {"Utf_8", TerminalCodeset::Utf8},          {"ANSI_X3.4-1968", TerminalCodeset::Ascii},
      {"ISO-8859-1", TerminalCodeset::Ascii},    {"KOI8-R", TerminalCodeset::Ascii},
      {"", TerminalCodeset::Ascii},              {"UTF-16", TerminalCodeset::Ascii},
  };
  for (const auto& [name, codeset] : cases) EXPECT_EQ(CodesetNamed(name), codeset) << name;
}

// LC_ALL before LC_CTYPE before LANG; the C locale without any; a locale
// that is not installed by its name.
TEST(TerminalCodeset, FollowsTheLocaleTheEnvironmentAsksFor) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    TerminalCodeset codeset;
  };
  const std::vector<Case> cases = {
      {"", "", "C.UTF-8", TerminalCodeset::Utf8},
      {"", "", "C", TerminalCodeset::Ascii},
      {"", "", "POSIX", TerminalCodeset::Ascii},
      {"", "", "", TerminalCodeset::Ascii},
      {"C", "", "C.UTF-8", TerminalCodeset::Ascii},
      {"", "C", "C.UTF-8", TerminalCodeset::Ascii},
      {"", "C.UTF-8", "C", TerminalCodeset::Utf8},
      {"", "", "xx_NOWHERE.UTF-8@odd", TerminalCodeset::Utf8},
      {"", "", "xx_NOWHERE.ISO-8859-15", TerminalCodeset::Ascii},
      // A locale not installed whose name says no codeset is the C locale's.
      {"", "", "xx_NOWHERE", TerminalCodeset::Ascii},
      {"xx_NOWHERE", "", "C.UTF-8", TerminalCodeset::Ascii},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    for (const auto& [name, value] : {std::pair{"LC_ALL", c.lc_all}, {"LC_CTYPE", c.lc_ctype}, {"LANG", c.lang}}) {
      // An empty string in the table stands for a variable that is not set. Each of the three is
      // either set or removed in every case, so nothing from the machine's own locale can decide
      // the result.
      if (*value == '\0') {
        environment.Unset(name);
      } else {
        environment.Set(name, value);
      }
    }
    EXPECT_EQ(CodesetOfEnvironment(), c.codeset) << c.lc_all << "/" << c.lc_ctype << "/" << c.lang;
  }
  // A variable set empty counts as unset.
  ScopedEnvironment environment;
  environment.Set("LC_ALL", "");
  // LC_ALL is empty and passed over, so LC_CTYPE decides against the UTF-8 in LANG. Once LC_CTYPE
  // is emptied too, LANG gets its turn.
  environment.Set("LC_CTYPE", "C");
  environment.Set("LANG", "C.UTF-8");
  EXPECT_EQ(CodesetOfEnvironment(), TerminalCodeset::Ascii);
  environment.Set("LC_CTYPE", "");
  EXPECT_EQ(CodesetOfEnvironment(), TerminalCodeset::Utf8);
}

TEST(TerminalCodeset, StandsInWithAsciiForWhatHasAShapeLikeIt) {
  // Lines, blocks and arrows go to the ASCII character nearest in shape, and accented letters lose
  // their accent. What has no likeness, control characters included, becomes a question mark.
  const std::vector<std::pair<char32_t, char32_t>> cases = {
      {U'A', U'A'},  {U'~', U'~'},  {U'─', U'-'},  {U'━', U'-'},  {U'│', U'|'},  {U'┃', U'|'},
      {U'═', U'='},  {U'║', U'|'},  {U'╔', U'+'},  {U'┼', U'+'},  {U'┗', U'+'},  {U'╴', U'-'},
      {U'╷', U'|'},  {U'┄', U'-'},  {U'┆', U'|'},  {U'█', U'#'},  {U'░', U'.'},  {U'▒', U':'},
      {U'▓', U'%'},  {U'▀', U'"'},  {U'▄', U'_'},  {U'▌', U'['},  {U'▐', U']'},  {U'é', U'e'},
      {U'Ç', U'C'},  {U'↑', U'^'},  {U'↓', U'v'},  {U'►', U'>'},  {U'•', U'*'},  {U'α', U'?'},
      {U'∞', U'?'},  {U'\u00A0', U' '}, {U'\x01', U'?'}, {U'\x7F', U'?'}, {U'\uFFFD', U'?'},
      // The diagonals, and the joints past the dashed lines.
      {U'╱', U'/'},  {U'╲', U'\\'}, {U'╳', U'X'},  {U'╒', U'+'},  {U'╬', U'+'},  {U'╍', U'-'},
      {U'╏', U'|'},
  };
  for (const auto& [character, ascii] : cases) {
    EXPECT_EQ(AsciiStandIn(character), ascii) << static_cast<uint32_t>(character);
  }
}

TEST(TerminalCodeset, EveryShapeOfCodePage437GoesOutAsOneAsciiByte) {
  const std::array<char32_t, 256> ascii = AsciiShapes(kCp437Unicode);
  for (int code = 0; code < 256; ++code) {
    // From 0x20 to 0x7E is printable ASCII, so no code, not even one below 32, may go out as a
    // control or as more than one byte.
    EXPECT_GE(ascii[code], 0x20u) << code;
    EXPECT_LT(ascii[code], 0x7Fu) << code;
  }
  // The line break passes through, while the lone byte 0xFF, which is never valid in UTF-8,
  // becomes a question mark.
  EXPECT_EQ(AsciiText("Orm '92 ╔═╗ Zürich\n▐▌\xFF"), "Orm '92 +=+ Zurich\n][?");
  // The tab is kept. 0x01 gives one question mark, and 0xE2 0x94, the start of a three-byte
  // character, gives one for each byte, three in all.
  EXPECT_EQ(AsciiText("a\tb\x01\xE2\x94"), "a\tb???") << "a control, then a character cut short byte by byte";
}
}  // namespace
