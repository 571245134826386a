// A mistyped name is answered with the one meant, when one is that near.
#include <gtest/gtest.h>

#include "hosts/input/nearest_name.h"

namespace {
TEST(NearestName, OneOrTwoSlipsFindTheName) {
  const std::vector<std::string> names = {"--host", "--keys", "--keys-file", "--screenshot", "--scale", "--dump"};
  struct Case {
    const char* word;
    const char* nearest;  // empty: none
  };
  // Case is no slip: "--HOST" finds "--host" though four letters differ. "--hx" is three edits
  // from "--host", and "--screen" four letters short of "--screenshot", so neither finds a name.
  for (const Case& c : {Case{"--hots", "--host"}, Case{"--HOST", "--host"}, Case{"-host", "--host"},
                        Case{"--key", "--keys"}, Case{"--keysfile", "--keys-file"}, Case{"--screnshto", "--screenshot"},
                        Case{"--scael", "--scale"}, Case{"--dmp", "--dump"}, Case{"--frobnicate", ""},
                        Case{"--hx", ""}, Case{"--", ""}, Case{"--screen", ""}}) {
    const auto nearest = NearestName(c.word, names);
    EXPECT_EQ(nearest.value_or(""), c.nearest) << c.word;
  }
  // A word far longer than any of the names must come back with no answer.
  EXPECT_FALSE(NearestName(std::string(10000, 'x'), names).has_value());
}

TEST(NearestName, ListsReadAsASentence) {
  // The second argument replaces " or " before the last name; the names ahead of it are still
  // parted by commas.
  EXPECT_EQ(ListedNames({}), "");
  EXPECT_EQ(ListedNames({"a"}), "a");
  EXPECT_EQ(ListedNames({"a", "b"}), "a or b");
  EXPECT_EQ(ListedNames({"a", "b", "c"}, " and "), "a, b and c");
}
}  // namespace
