/*
 * Checks a place in an issue, written section.item or section.item.line, in its three uses. It is
 * read from text and written back the same, turned into the keys that lead to it from the title,
 * and held against a data file to learn whether the issue has it. Sections, items and lines count
 * from 1; a line of 0 means that none was named.
 */
#include "hosts/place/reader_place.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/crafted_data_file.h"

namespace {
TEST(ReaderPlace, IsReadFromALinksNumbers) {
  struct Case {
    const char* text;
    std::optional<ReaderPlace> place;
  };
  // Section and item go from 1 to 99, a line from 1 to 65535. A line of 0 is written by leaving it
  // out, so "3.2.0" is refused. The number of eleven digits must be refused too, not wrapped round
  // to a small one.
  const Case cases[] = {
      {"3.2", ReaderPlace{3, 2, 0}}, {"3.2.40", ReaderPlace{3, 2, 40}}, {"5.1", ReaderPlace{5, 1, 0}},
      {"99.99.65535", ReaderPlace{99, 99, 65535}}, {"11.1", ReaderPlace{11, 1, 0}},
      {"3", std::nullopt},   {"3.", std::nullopt},    {".2", std::nullopt},   {"0.1", std::nullopt},
      {"3.0", std::nullopt}, {"3.2.0", std::nullopt}, {"100.1", std::nullopt}, {"1.100", std::nullopt},
      {"3.2.40.1", std::nullopt}, {"3.2x", std::nullopt}, {"-3.2", std::nullopt}, {"", std::nullopt},
      {"99999999999.1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParsePlace(c.text), c.place) << c.text;
    if (c.place) {
      EXPECT_EQ(PlaceText(*c.place), c.text);
    }
  }
}

TEST(ReaderPlace, IsReachedByTheKeysAPersonTypes) {
  // Past the title, two along the bar, one down the list, Enter, two lines down.
  const std::vector<KeyPair> enter = MenuKeys();
  ASSERT_EQ(enter.size(), 1u);
  const KeyPair right{0x4D, 0}, down{0x50, 0};
  EXPECT_EQ(PlaceKeys({3, 2, 3}), (std::vector<KeyPair>{enter[0], right, right, down, enter[0], down, down}));
  EXPECT_EQ(PlaceKeys({1, 1, 0}), (std::vector<KeyPair>{enter[0], enter[0]}));
  EXPECT_EQ(PlaceKeys({1, 1, 1}), PlaceKeys({1, 1, 0}));
}

TEST(ReaderPlace, AnIssueSaysWhichPlacesItHas) {
  // Two sections, the second with a three-line article; and a gallery.
  const std::string file = CraftDataFile({{"\\One", {{"A", CrLines({"T", "S", "A", "body"})}}},
                                          {"\\Two", {{"B", "T\rS\rA"}, {"C", CrLines({"T", "S", "A"})}}},
                                          {"\\Three", {{"D", CrLines({"T", "S", "A"})}}},
                                          {"\\Four", {{"E", CrLines({"T", "S", "A"})}, {"Empty", ""}}},
                                          {"\\Gallery", {{"F", CrLines({"T", "S", "A"})}}}});
  struct Case {
    ReaderPlace place;
    std::optional<std::string> problem;
  };
  const Case cases[] = {
      {{1, 1, 0}, std::nullopt},
      {{1, 1, 4}, std::nullopt},
      {{1, 1, 5}, "this issue has no place 1.1.5: its article has 4 lines"},
      {{2, 2, 0}, std::nullopt},
      {{2, 1, 3}, std::nullopt},
      {{2, 1, 4}, "this issue has no place 2.1.4: its article has 3 lines"},
      {{2, 3, 0}, "this issue has no place 2.3: section 2 has 2 items"},
      {{6, 1, 0}, "this issue has no place 6.1: it has 5 sections"},
      {{1, 11, 0}, "this issue has no place 1.11: section 1 has 1 item"},
      {{4, 2, 1}, "this issue has no place 4.2.1: its article has 0 lines"},
      {{5, 1, 0}, std::nullopt},
      {{5, 1, 2}, "this issue has no place 5.1.2: a picture has no lines"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceProblem(file, c.place), c.problem) << PlaceText(c.place);
  // With no index there are no sections to count, so the answer says that instead.
  EXPECT_EQ(PlaceProblem("", {1, 1, 0}), "this issue has no place 1.1: it has no index");
}
}  // namespace
