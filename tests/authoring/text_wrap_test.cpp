#include <gtest/gtest.h>

#include "authoring/text_wrap.h"

namespace {
struct WrapCase {
  const char* what;
  std::string line;
  std::vector<std::string> lines;
};

TEST(WrapLine, BreaksAtSpacesKeepsTheIndentAndCutsOnlyAWordLongerThanALine) {
  const std::vector<WrapCase> cases = {
      {"a line that fits", "aa bb", {"aa bb"}},
      {"exactly ten", "aaaa bbbbb", {"aaaa bbbbb"}},
      {"at a space", "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}},
      {"spaces between words are one where it breaks", "aaaa   bbbb  cccc", {"aaaa bbbb", "cccc"}},
      {"the indent kept", "  aaa bbb ccc ddd", {"  aaa bbb", "  ccc ddd"}},
      {"a word longer than a line", "abcdefghijklmnop qq", {"abcdefghij", "klmnop qq"}},
      {"a long word after others", "aa abcdefghijkl", {"aa", "abcdefghij", "kl"}},
      {"trailing spaces dropped", "aaaa bbbb          ", {"aaaa bbbb"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapLine(c.line, 10), c.lines) << c.what;
}
}  // namespace
