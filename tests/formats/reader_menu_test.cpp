// The menu list the reader builds from an index, and the words its
// pull-down menu refuses a list with.
#include "formats/reader_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
std::vector<std::string> Lines(const std::string& first, std::vector<std::string> rest) {
  rest.insert(rest.begin(), first);
  return rest;
}

struct RefusalCase {
  const char* what;
  std::vector<std::string> lines;
  std::string refusal;
};

TEST(MenuRefusal, SaysWhatThePullDownMenuSays) {
  std::vector<std::string> eleven_items = {"\\One"};
  for (int k = 1; k <= 11; ++k) eleven_items.push_back("Item " + std::to_string(k));
  eleven_items.insert(eleven_items.end(), {"\\Two", "\\\\"});
  std::vector<std::string> eight_mains;
  for (int k = 1; k <= 8; ++k) eight_mains.push_back("\\M" + std::to_string(k));
  eight_mains.push_back("\\\\");
  const std::vector<RefusalCase> cases = {
      {"no lines", {}, "Menu definiton must start with a Main (\"\\\") description"},
      {"an empty first line",
       {"", "\\One", "\\Two", "\\\\"},
       "Menu definiton must start with a Main (\"\\\") description"},
      {"an item first",
       {"Item", "\\One", "\\Two", "\\\\"},
       "Menu definiton must start with a Main (\"\\\") description"},
      {"a lone backslash",
       {"\\One", "\\", "\\Two", "\\\\"},
       "Main menu definition must be at least 1 character"},
      {"eight main picks", eight_mains, "Too many main menu picks."},
      {"an eleventh item", eleven_items, "Too many sub-menu picks."},
      {"no end line", {"\\One", "Item", "\\Two"}, "No end of menu indicator found"},
      {"the end line first", {"\\\\", "\\One", "\\Two", "\\\\"}, "No end of menu indicator found"},
      {"one main pick", {"\\One", "Item", "\\\\"}, "Must be at least two sub-menus"},
      {"a bar past column 80",
       {"\\" + std::string(40, 'A'), "\\" + std::string(33, 'B'), "\\\\"},
       "Main menu will not fit in 80 characters"},
      {"a bar to column 80",
       {"\\" + std::string(40, 'A'), "\\" + std::string(32, 'B'), "\\\\"},
       ""},
      {"empty lines are skipped", {"\\One", "", "Item", "", "\\Two", "\\\\"}, ""},
      {"what follows the end line is not read", Lines("\\One", {"\\Two", "\\\\", "\\", "Item"}),
       ""},
      {"seven main picks and ten items",
       [] {
         std::vector<std::string> lines;
         for (int k = 1; k <= 7; ++k) lines.push_back("\\M" + std::to_string(k));
         for (int k = 1; k <= 10; ++k) lines.push_back("I" + std::to_string(k));
         lines.push_back("\\\\");
         return lines;
       }(),
       ""},
  };
  for (const RefusalCase& c : cases) EXPECT_EQ(MenuRefusal(c.lines), c.refusal) << c.what;
}

// An index of sections of the given numbers of items, named S<s> and I<s>.<k>.
DataFileIndex IndexOf(const std::vector<std::size_t>& items) {
  DataFileIndex index;
  for (std::size_t s = 1; s <= items.size(); ++s) {
    IndexSection section;
    section.name.text = "\\S" + std::to_string(s);
    for (std::size_t k = 1; k <= items[s - 1]; ++k) {
      IndexItem item;
      item.name.text = "I" + std::to_string(s) + "." + std::to_string(k);
      section.items.push_back(item);
    }
    index.sections.push_back(section);
  }
  return index;
}

TEST(MenuOfIndex, TakesWhatItsTablesHoldAndStopsWhereTheListIsFull) {
  struct Case {
    const char* what;
    std::vector<std::size_t> items;
    std::size_t lines, kept, sections_read;
    std::optional<ReaderMenu::Place> full_at;
  };
  const std::vector<Case> cases = {
      {"two sections", {3, 3}, 2 + 6 + 1, 6, 2, std::nullopt},
      {"twenty items of a section at most", {25, 1}, 21 + 2 + 1, 21, 2, std::nullopt},
      {"ten sections at most", std::vector<std::size_t>(12, 1), 20 + 1, 10, 10, std::nullopt},
      {"full at an item, a section after it", {20, 20, 20, 1}, 60, 56, 3, ReaderMenu::Place{3, 17}},
      {"full at a section's name", {20, 20, 16, 1}, 60, 56, 3, ReaderMenu::Place{4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReaderMenu menu = MenuOfIndex(IndexOf(c.items));
    EXPECT_EQ(menu.lines.size(), c.lines);
    EXPECT_EQ(menu.lines.front(), "\\S1");
    EXPECT_EQ(menu.lines.back(), "\\\\");
    EXPECT_EQ(menu.kept.size(), c.kept);
    EXPECT_EQ(menu.sections_read, c.sections_read);
    ASSERT_EQ(menu.full_at.has_value(), c.full_at.has_value());
    if (c.full_at) {
      EXPECT_EQ(menu.full_at->section, c.full_at->section);
      EXPECT_EQ(menu.full_at->item, c.full_at->item);
      const KeptItem& last = menu.kept.back();
      EXPECT_EQ(menu.lines[menu.lines.size() - 2],
                "I" + std::to_string(last.section) + "." + std::to_string(last.item));
    }
  }
}
}  // namespace
