/*
 * Checks that ormtool and the reader's menu pick the same hot letter for a set of sample names,
 * and that an entry whose letter is already in use is traced to the earlier entry that holds it.
 */
#include "authoring/hot_letters.h"

#include <gtest/gtest.h>

#include "program/menu/menu_keys.h"

namespace {
// ormtool, which links no part of the reader, finds the hot letter by the
// menu's own rule.
TEST(HotLetters, AreTheOnesTheMenuFinds) {
  for (const std::string name : {"Editorial", "the Article viewer", "the mouse: Rodent mode", "lower only", "",
                                 "123 Go", "\x80\x9A Unicode", "Run-length coding 101", "zZ"}) {
    uint8_t position = 0;
    const char menu_letter = FindHotKey(name, position);
    const auto letter = HotLetterOf(name);
    // FindHotKey reports a name without a hot letter by position 0, so its returned character is
    // compared only when there is a letter.
    EXPECT_EQ(letter.has_value(), position != 0) << name;
    if (letter) {
      EXPECT_EQ(*letter, menu_letter) << name;
    }
  }
}

TEST(HotLetters, ALaterEntryWithTheSameLetterIsTaken) {
  // Avocado meets the A of Apple, entry 0. Bean meets the B of the Berry, entry 3, and not banana,
  // whose small b does not count.
  const std::vector<std::string> names = {"Apple", "banana", "Avocado", "the Berry", "Bean"};
  EXPECT_EQ(HotLetterTakenBy(names, 0), std::nullopt);
  EXPECT_EQ(HotLetterTakenBy(names, 1), std::nullopt);
  EXPECT_EQ(HotLetterTakenBy(names, 2), 0u);
  EXPECT_EQ(HotLetterTakenBy(names, 3), std::nullopt);
  EXPECT_EQ(HotLetterTakenBy(names, 4), 3u);
}
}  // namespace
