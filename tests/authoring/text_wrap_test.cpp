/*
 * Checks how WrapLine breaks one line into several, with a table of lines that are all wrapped to
 * ten columns.
 */
#include <gtest/gtest.h>

#include "authoring/text_wrap.h"

namespace {
struct WrapCase {
  const char* what;
  std::string line;
  std::vector<std::string> lines;
};

TEST(WrapLine, BreaksAtSpacesKeepsTheIndentAndCutsOnlyAWordLongerThanALine) {
  // Half of ten is five, so an indent of four spaces is repeated on each line, while one of five
  // is dropped even from the first. Under an indent of two, eight columns are left, and a word of
  // sixteen letters is cut into two eights. The tail of a cut word shares its line with the next
  // word, as in klmnop qq. Spaces alone give one empty line, not an empty list.
  const std::vector<WrapCase> cases = {
      {"a line that fits", "aa bb", {"aa bb"}},
      {"exactly ten", "aaaa bbbbb", {"aaaa bbbbb"}},
      {"at a space", "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
      {"spaces between words are one where it breaks", "aaaa   bbbb  cccc", {"aaaa bbbb", "cccc"}},
      {"the indent kept", "  aaa bbb ccc ddd", {"  aaa bbb", "  ccc ddd"}},
      {"a word longer than a line", "abcdefghijklmnop qq", {"abcdefghij", "klmnop qq"}},
      {"a long word after others", "aa abcdefghijkl", {"aa", "abcdefghij", "kl"}},
      {"trailing spaces dropped", "aaaa bbbb          ", {"aaaa bbbb"}},
      {"a word of two whole lines and more",
       "abcdefghijklmnopqrstu",
       {"abcdefghij", "klmnopqrst", "u"}},
      {"a long word under an indent", "  abcdefghijklmnop", {"  abcdefgh", "  ijklmnop"}},
      {"an indent of half a line or more is not kept", "     aaaa bbbb", {"aaaa bbbb"}},
      {"an indent just under half a line is kept", "    aaa bbb", {"    aaa", "    bbb"}},
      {"only spaces", std::string(12, ' '), {""}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapLine(c.line, 10), c.lines) << c.what;
}
}  // namespace
