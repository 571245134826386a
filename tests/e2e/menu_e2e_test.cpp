// The menu in the real reader, run headless on a packed issue: the bar and
// the lists come from the issue's sections and items, whatever they are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "authoring/data_file_builder.h"
#include "authoring/issue_source.h"
#include "formats/data_file_format.h"
#include "program/menu/menu_definition.h"
#include "program/menu/menu_keys.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// The shell's menu colours: white on black, light blue hot letters,
// white on cyan highlights, dark grey double-line frames.
constexpr uint8_t kNormal = 0x0F, kHot = 0x09, kHighlight = 0x3F, kFrame = 0x08;
// Corners in code page 437: 201 is ╔ and 187 is ╗.
constexpr uint8_t kDoubleTopLeft = 201, kDoubleTopRight = 187;

// One record of the dump. Columns and rows count from 1 as on the screen, so (1, 1) reads
// chars[0][0]. The accessors do not check their range: a default Snapshot has no rows, and callers
// must check the size first. The exit code stays -1 where the record has none.
struct Snapshot {
  std::vector<std::string> chars;  // 25 rows of 80 character codes
  std::vector<std::string> attrs;
  std::string kind, font;
  int exit_code = -1;
  uint8_t Char(int column, int row) const {
    // Through uint8_t because char may be signed: a frame character such as 201 would otherwise
    // come out negative.
    return static_cast<uint8_t>(chars[row - 1][column - 1]);
  }
  uint8_t Attr(int column, int row) const {
    return static_cast<uint8_t>(attrs[row - 1][column - 1]);
  }
  std::string Text(int column, int row, std::size_t count) const {
    return chars[row - 1].substr(column - 1, count);
  }
};

// End() takes the last record, so it needs at least one; the tests assert the number of records
// before they call it.
struct ReaderRun {
  int status = -1;
  std::vector<Snapshot> snaps;  // the snapshots, then the end
  const Snapshot& End() const { return snaps.back(); }
};

// Runs the reader to its end on the data file already in the folder, then turns each dump record
// into a Snapshot. The dump goes beside the data file, so a second run in the same folder uses the
// same path.
ReaderRun RunReader(const TempDir& dir, const std::string& keys) {
  const std::string dump = dir.path() + "/dump.jsonl";
  ReaderRun run;
  run.status = RunReaderHeadless(dir.path(), {"--keys=" + keys, "--dump=" + dump}).exit_code;
  for (const nlohmann::json& object : ReadDump(dump)) {
    Snapshot snap;
    snap.kind = object["kind"];
    snap.font = object["font"];
    if (object.contains("exit_code")) snap.exit_code = object["exit_code"];
    for (const auto& row : object["chars"]) snap.chars.push_back(DumpRowBytes(row));
    for (const auto& row : object["attrs"]) snap.attrs.push_back(DumpRowBytes(row));
    run.snaps.push_back(snap);
  }
  return run;
}

IssueSource LoadRepositoryIssue() {
  std::vector<std::string> errors;
  IssueSource issue = LoadIssueSource(std::string(ORM_SOURCE_DIR) + "/issue", errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return issue;
}

// Returns void because ASSERT_TRUE needs it. A failure there leaves this function but not the test
// that called it, which goes on without a data file.
void Pack(const TempDir& dir, const IssueSource& issue) {
  std::vector<std::string> errors;
  const std::string file = BuildDataFile(issue, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  dir.Write(std::string(kDataFileName), file);
}

// Where the shell's menu puts things: the bar framed from column 1, a gap of two.
int TitleColumn(const IssueSource& issue, std::size_t section) {
  // The first title starts at column 4, and each one before the wanted section adds its length and
  // the gap. With Alpha, Empty and Zed the titles start at 4, 11 and 18.
  int column = 4;
  for (std::size_t i = 1; i < section; ++i)
    column += static_cast<int>(issue.sections[i - 1].name.size()) + 2;
  return column;
}
// The box starts three columns left of its title, or at column 2 for the first section. Its right
// edge is the left one plus the widest item plus 3. Where that passes column 80 the box moves left
// to end there: a left edge of 60 and a width of 20 would give 83, so it starts at 57.
int BoxLeft(const IssueSource& issue, std::size_t section) {
  const int left = section == 1 ? 2 : TitleColumn(issue, section) - 3;
  std::size_t width = 0;
  for (const SourceItem& item : issue.sections[section - 1].items)
    width = std::max(width, item.name.size());
  return left + static_cast<int>(width) + 3 > 80 ? 77 - static_cast<int>(width) : left;
}

// Checks that the bar shows every title and the open list every item, with the highlight on the
// given section and item and not on the others. Both count from 1, and the section must have a
// list.
void ExpectMenuOn(const Snapshot& snap, const IssueSource& issue, std::size_t section,
                  std::size_t item) {
  // Stops here on a missing snapshot, before the unchecked accessors below.
  ASSERT_EQ(snap.chars.size(), 25u);
  EXPECT_EQ(snap.Char(1, 1), kDoubleTopLeft);
  for (std::size_t s = 1; s <= issue.sections.size(); ++s) {
    const std::string& name = issue.sections[s - 1].name;
    const int column = TitleColumn(issue, s);
    EXPECT_EQ(snap.Text(column, 2, name.size()), name) << s;
    EXPECT_EQ(snap.Attr(column + 1, 2), s == section ? kHighlight : snap.Attr(column + 1, 2)) << s;
    if (s != section) {
      EXPECT_NE(snap.Attr(column + 1, 2), kHighlight) << s;
    }
  }
  const std::vector<SourceItem>& items = issue.sections[section - 1].items;
  const int left = BoxLeft(issue, section);
  // A cell of the box's top edge, which is on row 4; the items follow from row 5.
  EXPECT_EQ(snap.Attr(left + 5, 4), kFrame);
  for (std::size_t k = 1; k <= items.size(); ++k) {
    const int row = 4 + static_cast<int>(k);
    EXPECT_EQ(snap.Text(left + 2, row, items[k - 1].name.size()), items[k - 1].name) << k;
    if (k == item) {
      EXPECT_EQ(snap.Attr(left + 2, row), kHighlight) << k;
    } else {
      EXPECT_NE(snap.Attr(left + 2, row), kHighlight) << k;
    }
  }
}

// No drop-down box under the bar: the logo below it has no cell in the frame's colours.
bool NoBoxBelowRow(const Snapshot& snap, int row) {
  // Goes by colour alone, so it holds only while nothing else below the row is drawn in the
  // frame's dark grey.
  for (int y = row + 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      if (snap.Attr(x, y) == kFrame) return false;
    }
  }
  return true;
}

// Compares the characters and not the colours: a row of spaces counts as empty on any background.
bool NothingBelowRow(const Snapshot& snap, int row) {
  for (int y = row + 1; y <= 25; ++y) {
    if (snap.chars[y - 1] != std::string(80, ' ')) return false;
  }
  return true;
}

// googletest makes a new fixture for each test, so each has its own folder and packed issue.
class MenuEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    issue = LoadRepositoryIssue();
    // The tests go Right to section 2 and look for hot letters in section 1. A failed assertion in
    // SetUp keeps the test body from running.
    ASSERT_GE(issue.sections.size(), 2u);
    ASSERT_FALSE(issue.sections[0].items.empty());
    Pack(dir, issue);
  }
  TempDir dir;
  IssueSource issue;
};

// The first key ends the title picture.
TEST_F(MenuEndToEnd, OpensOnSectionOneItemOneInTheShellsColours) {
  const ReaderRun run = RunReader(dir, "Enter snap");
  ASSERT_EQ(run.snaps.size(), 2u);
  // The keys run out with the menu still open, and the reader then ends with 124 instead of the 0
  // that leaving by Esc gives.
  EXPECT_EQ(run.status, 124);
  const Snapshot& menu = run.snaps[0];
  ExpectMenuOn(menu, issue, 1, 1);
  const std::size_t last = issue.sections.size();
  // Two blank cells follow the last title before the right edge. A title of 12 at column 66 ends
  // at 77, so the corner is at 80.
  const int bar_right =
      TitleColumn(issue, last) + static_cast<int>(issue.sections[last - 1].name.size()) + 2;
  EXPECT_EQ(menu.Char(bar_right, 1), kDoubleTopRight);
  EXPECT_EQ(menu.Attr(bar_right, 2), kFrame);
  EXPECT_EQ(menu.Attr(3, 2), kFrame);
  // Section 2 unhighlighted: white, but for its hot letter in light blue.
  const std::string& name = issue.sections[1].name;
  uint8_t hot = 0;
  // Gives the hot letter's position through its second argument, counted from 1, with 0 for none.
  // The loop starts at 1, so a name without a hot letter is expected white throughout.
  FindHotKey(name, hot);
  for (std::size_t i = 1; i <= name.size(); ++i) {
    EXPECT_EQ(menu.Attr(TitleColumn(issue, 2) + static_cast<int>(i) - 1, 2),
              i == hot ? kHot : kNormal)
        << i;
  }
}

bool ShowsTheBar(const Snapshot& snap, const IssueSource& issue) {
  const std::string& first = issue.sections[0].name;
  // The size is tested first, so that Text is not called on a snapshot without rows.
  return snap.chars.size() == 25 && snap.Text(TitleColumn(issue, 1), 2, first.size()) == first;
}

// The menu after choosing with `keys`: where the viewer shows the entry, Esc
// closes it first.
Snapshot BackInTheMenu(const TempDir& dir, const IssueSource& issue, const std::string& keys) {
  // Tries without Esc first, because in the menu itself Esc would leave the program. If the bar is
  // not there the viewer is open, and a second run from the start repeats the keys with Esc after
  // them.
  ReaderRun run = RunReader(dir, keys + " snap");
  if (!run.snaps.empty() && ShowsTheBar(run.snaps[0], issue)) return run.snaps[0];
  run = RunReader(dir, keys + " Esc snap");
  EXPECT_FALSE(run.snaps.empty());
  // An empty snapshot then fails the size check in ExpectMenuOn instead of being read out of
  // range.
  return run.snaps.empty() ? Snapshot{} : run.snaps[0];
}

TEST_F(MenuEndToEnd, ChoosingAnItemComesBackToTheSameSectionAndItem) {
  const std::size_t items = issue.sections[1].items.size();
  ASSERT_GT(items, 0u);
  // The second item where there is one: the menu opens on item 1, so coming back to 1 would not
  // show that the choice was kept.
  const std::size_t chosen = items >= 2 ? 2 : 1;
  ExpectMenuOn(BackInTheMenu(dir, issue, "Enter Right Down Enter"), issue, 2, chosen);
}

TEST_F(MenuEndToEnd, EscLeavesWithTheSloganAndExitCodeZero) {
  const ReaderRun run = RunReader(dir, "Enter Right Esc");
  // No snap in the script, so the end is the only record.
  ASSERT_EQ(run.snaps.size(), 1u);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.End().exit_code, 0);
  EXPECT_EQ(run.End().font, "builtin");
  const std::string slogan = "Orm '92 - Innovation where others are grossly mutilated!";
  EXPECT_EQ(run.End().Text(1, 1, slogan.size()), slogan);
  EXPECT_TRUE(NothingBelowRow(run.End(), 1));
}

// The first item of section 1 whose hot letter no earlier item has.
TEST_F(MenuEndToEnd, HotLettersInAListChooseInEitherCase) {
  const std::vector<SourceItem>& items = issue.sections[0].items;
  std::string seen;
  for (std::size_t k = 1; k <= items.size(); ++k) {
    uint8_t position = 0;
    const char hot = FindHotKey(items[k - 1].name, position);
    // An item whose letter an earlier one has is passed over, since the key chooses the earlier
    // item.
    if (position == 0 || seen.find(hot) != std::string::npos) continue;
    seen += hot;
    // Holds for hot letters from A to Z: 'N' becomes 'n'. The letter is then tried alone and with
    // Shift.
    const auto lower = static_cast<char>(hot - 'A' + 'a');
    for (const std::string& key : {std::string(1, lower), "S-" + std::string(1, lower)}) {
      SCOPED_TRACE(key);
      ExpectMenuOn(BackInTheMenu(dir, issue, "Enter " + key), issue, 1, k);
    }
  }
  // Without this the test would pass with no key tried if every item were skipped.
  EXPECT_FALSE(seen.empty()) << "no item of section 1 has a hot letter";
}

// An issue of our own with a section without items: choosing it gives sub
// pick 0, and the menu then opens on the bar with no list.
TEST(MenuEndToEndFixture, ASectionWithoutItemsReturnsSubPickZero) {
  TempDir dir;
  IssueSource issue;
  issue.sections = {
      {"Alpha",
       {{"First", "a.txt", {"T", "S", "A", "body"}}, {"Second", "b.txt", {"T", "S", "A", "body"}}}},
      {"Empty", {}},
      {"Zed",
       {{"Zulu", "z.txt", {"T", "S", "A", "body"}}, {"Yankee", "y.txt", {"T", "S", "A", "body"}}}}};
  Pack(dir, issue);
  // Enter ends the title picture, Right goes to Empty and Enter chooses it. After the first snap,
  // z opens Zed's list and Down moves from Zulu to Yankee.
  const ReaderRun run = RunReader(dir, "Enter Right Enter snap z Down snap Esc");
  ASSERT_EQ(run.snaps.size(), 3u);
  const Snapshot& bar = run.snaps[0];
  EXPECT_EQ(bar.Attr(TitleColumn(issue, 2), 2), kHighlight);
  EXPECT_EQ(bar.Text(TitleColumn(issue, 2), 2, 5), "Empty");
  // A list's frame would begin on row 4, so the search starts below row 3.
  EXPECT_TRUE(NoBoxBelowRow(bar, 3));
  // On the bar a hot letter opens a list; Down moves in it.
  ExpectMenuOn(run.snaps[1], issue, 3, 2);
  EXPECT_EQ(run.status, 0);
}

// A data file of our own making, with section and item names the packer
// would refuse.
std::string RawDataFile(const std::vector<std::pair<std::string, int>>& sections) {
  // Fills the name up to the fixed field width with zero bytes; resize would cut a longer one
  // without a word.
  auto name_field = [](const std::string& name) {
    std::string field = name;
    field.resize(kNameFieldBytes, '\0');
    return field;
  };
  // The index starts with the number of sections in one byte. Each section is then its name field,
  // its item count with the high byte first, so 11 is 0 and 11, and its items.
  std::string index(1, static_cast<char>(sections.size()));
  for (const auto& [name, items] : sections) {
    index += name_field(name);
    index += static_cast<char>(items >> 8);
    index += static_cast<char>(items & 0xFF);
    for (int item = 1; item <= items; ++item) {
      // Five zero bytes stand before each item's name. They are given as a list because a string
      // made from a literal stops at the first zero byte.
      index += std::string{'\0', '\0', '\0', '\0', '\0'};
      index += name_field("Item " + std::to_string(item));
    }
  }
  // Done once the index is complete, so the counts are scrambled along with the names. The same
  // XOR again restores each byte.
  for (char& byte : index) byte = static_cast<char>(byte ^ ScrambleMask);
  return std::string(kIndexFileOffset, ' ') + index;
}

TEST(MenuEndToEndErrors, EachFaultShowsItsMessageAndEndsWithExitCodeOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> sections;
    uint8_t error;
  };
  std::vector<std::pair<std::string, int>> eight;
  for (int s = 1; s <= 8; ++s) eight.emplace_back("\\S" + std::to_string(s), 1);
  // Each case has one fault, so the message tells which check found it. In the last, titles of 29,
  // 29 and 13 start at columns 4, 35 and 66, which puts the bar's right edge at 66 + 13 + 2 = 81.
  const std::vector<Case> cases = {
      {"a first section without its backslash",
       {{"Editorial", 1}, {"\\News", 1}},
       kMenuErrorNoMainFirst},
      {"a section named by a backslash alone", {{"\\One", 1}, {"\\", 1}}, kMenuErrorEmptyTitle},
      {"eight sections", eight, kMenuErrorTooManyMains},
      {"eleven items", {{"\\One", 11}, {"\\Two", 1}}, kMenuErrorTooManyItems},
      {"no sections: the end line first", {}, kMenuErrorNoEnd},
      {"a section named as the end line", {{"\\\\", 1}, {"\\Two", 1}}, kMenuErrorNoEnd},
      {"one section", {{"\\One", 3}}, kMenuErrorOneMain},
      {"a bar to column 81",
       {{"\\" + std::string(29, 'a'), 1},
        {"\\" + std::string(29, 'b'), 1},
        {"\\" + std::string(13, 'c'), 1}},
       kMenuErrorBarTooWide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write(std::string(kDataFileName), RawDataFile(c.sections));
    const ReaderRun run = RunReader(dir, "Enter Enter Enter");
    ASSERT_EQ(run.snaps.size(), 1u);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.End().exit_code, 1);
    const std::string_view message = MenuErrorMessage(c.error);
    // The message stands on row 2 with row 1 left blank, and the rest of its row must be blank
    // too, so nothing of an earlier screen shows beside it.
    EXPECT_EQ(run.End().chars[0], std::string(80, ' '));
    EXPECT_EQ(run.End().Text(1, 2, message.size()), message);
    EXPECT_EQ(run.End().Text(static_cast<int>(message.size()) + 1, 2, 80 - message.size()),
              std::string(80 - message.size(), ' '));
  }
}

// The other side of the width limit: the last title is one letter shorter than in the refused bar,
// so the right edge is at 66 + 12 + 2 = 80, the last column.
TEST(MenuEndToEndErrors, ABarEndingAtColumn80IsShown) {
  TempDir dir;
  dir.Write(std::string(kDataFileName), RawDataFile({{"\\" + std::string(29, 'a'), 1},
                                                     {"\\" + std::string(29, 'b'), 1},
                                                     {"\\" + std::string(12, 'c'), 1}}));
  const ReaderRun run = RunReader(dir, "Enter snap Esc");
  ASSERT_EQ(run.snaps.size(), 2u);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.snaps[0].Char(80, 1), kDoubleTopRight);
  EXPECT_EQ(run.snaps[0].Text(66, 2, 12), std::string(12, 'c'));
}
}  // namespace
