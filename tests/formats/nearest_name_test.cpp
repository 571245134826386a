// A mistyped name is answered with the one meant, when one is that near.
#include <gtest/gtest.h>

#include "formats/nearest_name.h"

namespace {
using formats::NameSlips;

// The tests turn a missing answer into an empty string with value_or, so both kinds of case share
// one comparison.
struct Case {
  const char* word;
  const char* nearest;  // empty: none
};

// "--HOST" is found although four letters differ in case, so case does not count as slips here.
// "--screen" lacks four letters of "--screenshot" and finds nothing.
TEST(NearestName, OneOrTwoSlipsFindTheOption) {
  const std::vector<std::string> names = {"--host", "--keys", "--keys-file", "--screenshot", "--scale", "--dump"};
  for (const Case& c : {Case{"--hots", "--host"}, Case{"--HOST", "--host"}, Case{"-host", "--host"},
                        Case{"--key", "--keys"}, Case{"--keysfile", "--keys-file"}, Case{"--screnshto", "--screenshot"},
                        Case{"--scael", "--scale"}, Case{"--dmp", "--dump"}, Case{"--frobnicate", ""},
                        Case{"--hx", ""}, Case{"--", ""}, Case{"--screen", ""}}) {
    const auto nearest = formats::NearestName(c.word, names, NameSlips::kOneOrTwo);
    EXPECT_EQ(nearest.value_or(""), c.nearest) << c.word;
  }
  // A word far longer than all the names also gets no answer.
  EXPECT_FALSE(formats::NearestName(std::string(10000, 'x'), names, NameSlips::kOneOrTwo).has_value());
}

// The allowance grows with the word: "packxx" is two off in six letters and passes, "pk" is two
// off in two and does not. Case counts here, so "Name" is one slip away but "PACK" four.
TEST(NearestName, AThirdOfTheLettersFindTheCommandOrKey) {
  const std::vector<std::string> names = {"pack", "check", "unpack", "crunch", "uncrunch", "file", "name", "gallery"};
  for (const Case& c : {Case{"pakc", "pack"}, Case{"chekc", "check"}, Case{"flie", "file"}, Case{"packxx", "pack"},
                        Case{"galery", "gallery"}, Case{"uncrnch", "uncrunch"}, Case{"unkrnch", "uncrunch"},
                        Case{"PACK", ""}, Case{"Name", "name"}, Case{"pk", ""}, Case{"zzzzzz", ""}, Case{"", ""}}) {
    const auto nearest = formats::NearestName(c.word, names, NameSlips::kAThird);
    EXPECT_EQ(nearest.value_or(""), c.nearest) << c.word;
  }
  // No dash is set aside: "--pack" is two letters off "pack", a third of six.
  EXPECT_EQ(formats::NearestName("--pack", names, NameSlips::kAThird).value_or(""), "pack");
  // Three dashes are three slips in seven letters, more than a third.
  EXPECT_FALSE(formats::NearestName("---pack", names, NameSlips::kAThird).has_value());
}

TEST(NearestName, TheNearestWinsAndOfEqualOnesTheFirst) {
  EXPECT_EQ(formats::NearestName("cat", {"hat", "cats", "cat"}, NameSlips::kAThird).value_or(""),
            "cat");
  // "cut" and "cat" are both one letter away from "cot"; "cut" is listed first.
  EXPECT_EQ(formats::NearestName("cot", {"hat", "cut", "cat"}, NameSlips::kAThird).value_or(""),
            "cut");
}

// Commas join all but the last two names; the word before the last is " or " unless another is
// passed.
TEST(NearestName, ListsReadAsASentence) {
  EXPECT_EQ(formats::ListedNames({}), "");
  EXPECT_EQ(formats::ListedNames({"a"}), "a");
  EXPECT_EQ(formats::ListedNames({"a", "b"}), "a or b");
  EXPECT_EQ(formats::ListedNames({"a", "b", "c"}, " and "), "a, b and c");
}
}  // namespace
