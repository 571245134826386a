// How pack names a character it refuses: the character itself where it can
// be shown, its code, its Unicode name where it has one, and a stand-in
// where one is plain.
#include "authoring/character_faults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The description is compared whole, so a change of wording in DescribeCharacterFault has to be
// made in each row that uses it.
struct DescribeCase {
  const char* what;
  CharacterFault fault;
  std::string description;
};

TEST(DescribeCharacterFault, NamesTheCharacterAndWhatToWriteInstead) {
  using Kind = CharacterFaultKind;
  // The first number of a fault is its column, which the description leaves out: the malformed row
  // has 3 and its text shows none. The control codes U+0001, U+007F and U+0085 go without both the
  // quoted character and the name, while the unassigned U+0378 goes without the name only. A code
  // is written with at least four hexadecimal digits; U+1F600 takes five.
  const std::vector<DescribeCase> cases = {
      {"bytes that are not UTF-8",
       {3, Kind::Malformed, 0},
       "bytes that are not UTF-8 (a malformed or overlong sequence)"},
      {"a tab", {1, Kind::Tab, U'\t'}, "a tab; use spaces"},
      {"a letter with a stand-in",
       {1, Kind::NoForm, U'\u2014'},
       "'\u2014' U+2014 EM DASH: a character without a code page 437 form; write - instead"},
      {"a letter without one",
       {1, Kind::NoForm, U'\u0416'},
       "'\u0416' U+0416 CYRILLIC CAPITAL LETTER ZHE: a character without a code page 437 form"},
      {"a spinner letter",
       {1, Kind::SpinnerDot, U'\u00A3'},
       "'\u00A3' U+00A3 POUND SIGN: the reader's font draws it as a spinner dot; write L instead"},
      {"a control character is not shown and has no name",
       {1, Kind::NoForm, U'\u0001'},
       "U+0001: a character without a code page 437 form"},
      {"delete", {1, Kind::NoForm, U'\u007F'}, "U+007F: a character without a code page 437 form"},
      {"a control character of the second set",
       {1, Kind::NoForm, U'\u0085'},
       "U+0085: a character without a code page 437 form"},
      {"the first character past the second set is shown",
       {1, Kind::NoForm, U'\u00AD'},
       "'\u00AD' U+00AD SOFT HYPHEN: a character without a code page 437 form"},
      {"an unassigned code is shown without a name",
       {1, Kind::NoForm, U'\u0378'},
       "'\u0378' U+0378: a character without a code page 437 form"},
      {"past the basic plane",
       {1, Kind::NoForm, U'\U0001F600'},
       "'\U0001F600' U+1F600 GRINNING FACE: a character without a code page 437 form"},
  };
  for (const DescribeCase& c : cases)
    EXPECT_EQ(DescribeCharacterFault(c.fault), c.description) << c.what;
}

TEST(StandInFor, OnlyWherePlain) {
  EXPECT_EQ(StandInFor(U'\u2026'), "...");
  EXPECT_EQ(StandInFor(U'\u20AC'), "EUR");
  EXPECT_EQ(StandInFor(U'\u0416'), std::nullopt);
  EXPECT_EQ(StandInFor(U'a'), std::nullopt);
}
}  // namespace
