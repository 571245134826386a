/*
 * Feeds hand-built index bytes to LoadIndex and checks the menu lines, offsets, lengths and
 * section count it stores. IndexBuilder collects the plain bytes, WriteDataFile scrambles them
 * behind an 80-byte header, and the fixture's Load starts the console, clears it and reads the
 * index. MenuLines then gives the resulting menu for comparison. The tables are shared globals, so
 * each test has to load its own index before looking at them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/newsfile/index.h"
#include "program/newsfile/issue_tables.h"
#include "pc/console.h"
#include "pc/program_exit.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
// Index bytes as the data file holds them before scrambling.
struct IndexBuilder {
  std::string bytes;
  explicit IndexBuilder(uint8_t sections) { bytes += static_cast<char>(sections); }
  IndexBuilder& Name(std::string name) {
    // Names fill a fixed field of 40 bytes: shorter ones are padded with zeros, longer ones cut.
    name.resize(40, '\0');
    bytes += name;
    return *this;
  }
  // A section record is 42 bytes: the name, then the item count with its high byte first. The
  // count is not checked against the items added.
  IndexBuilder& Section(const std::string& name, uint8_t count_high, uint8_t count_low) {
    Name(name);
    bytes += static_cast<char>(count_high);
    bytes += static_cast<char>(count_low);
    return *this;
  }
  // An item record is 45 bytes: three offset bytes and two length bytes, both high byte first,
  // then the name.
  IndexBuilder& Item(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t l1, uint8_t l2, const std::string& name) {
    for (uint8_t b : {b1, b2, b3, l1, l2}) bytes += static_cast<char>(b);
    return Name(name);
  }
};

void WriteDataFile(const TempDir& dir, const std::string& index, std::size_t cut_at = std::string::npos) {
  std::string file(80, 'x');
  for (char c : index) file += static_cast<char>(c ^ ScrambleMask);
  // cut_at counts index bytes, not file bytes. The npos case needs its own branch because 80 +
  // npos wraps round to 79, which would cut off the whole index.
  dir.Write("NEWS0009.ORM", file.substr(0, cut_at == std::string::npos ? file.size() : 80 + cut_at));
}

// The menu lines up to and including the end line.
std::vector<std::string> MenuLines() {
  std::vector<std::string> lines;
  // The table is read from entry 1, and its size bounds the loop in case the end line is absent.
  for (std::size_t n = 1; n <= kMenuDefinitionLines; ++n) {
    lines.emplace_back(TheMenuDefinition[n].View());
    if (lines.back() == "\\\\") break;
  }
  return lines;
}

class LoadIndexTest : public ::testing::Test {
 protected:
  void Load(const IndexBuilder& index, std::size_t cut_at = std::string::npos) {
    WriteDataFile(dir, index.bytes, cut_at);
    StartConsole();
    // Clearing puts the printed section count in the top left corner, where the tests look for it.
    ConsoleClear();
    LoadIndex();
  }
  TempDir dir;
  TestMachine test;
};

TEST_F(LoadIndexTest, SectionCountZeroGivesOnlyTheEndLine) {
  Load(IndexBuilder(0));
  EXPECT_EQ(MenuLines(), std::vector<std::string>{"\\\\"});
  EXPECT_EQ(ScreenText(test.machine, 1, 1, 2), "0 ");
}

// Offsets are unsigned, so 0, 16, 80 gives 16 * 256 + 80 = 4176 and three FF bytes give 16777215.
// Lengths are signed 16-bit values, so FF FF gives -1.
TEST_F(LoadIndexTest, SectionsItemsOffsetsAndLengths) {
  IndexBuilder index(2);
  index.Section("\\News", 0, 3)
      .Item(0, 16, 80, 0, 200, "One")
      .Item(1, 0, 0, 0x7F, 0xFF, "Two")
      .Item(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, "Three")
      .Section("\\Art", 0, 0);
  Load(index);
  EXPECT_EQ(MenuLines(), (std::vector<std::string>{"\\News", "One", "Two", "Three", "\\Art", "\\\\"}));
  EXPECT_EQ(ArticleOffset[1][1], 4176u);
  EXPECT_EQ(ArticleLength[1][1], 200);
  EXPECT_EQ(ArticleOffset[1][2], 65536u);
  EXPECT_EQ(ArticleLength[1][2], 32767);
  EXPECT_EQ(ArticleOffset[1][3], 16777215u);
  EXPECT_EQ(ArticleLength[1][3], -1);
  EXPECT_EQ(SectionCount, 2);
  EXPECT_EQ(ScreenText(test.machine, 1, 1, 2), "2 ");
}

// 0x80, 0x02 is -32766 as a signed 16-bit count. No item is read, and the next section record
// follows directly.
TEST_F(LoadIndexTest, NegativeItemCountMeansNoItems) {
  IndexBuilder index(2);
  index.Section("\\First", 0x80, 0x02).Section("\\Second", 0, 1).Item(0, 0, 100, 0, 5, "Only");
  Load(index);
  EXPECT_EQ(MenuLines(), (std::vector<std::string>{"\\First", "\\Second", "Only", "\\\\"}));
}

// Zeros are removed wherever they stand rather than ending the name. A name of zeros alone still
// takes up a menu line, as an empty one.
TEST_F(LoadIndexTest, ZeroBytesAreDroppedAndNamesCutTo30) {
  IndexBuilder index(2);
  index.Section(std::string("\\Ne\0\0ws", 7), 0, 2)
      .Item(0, 0, 0, 0, 0, std::string(40, '\0'))
      .Item(0, 0, 0, 0, 0, std::string(35, 'i'))
      .Section("\\" + std::string(34, 's'), 0, 0);
  Load(index);
  const auto lines = MenuLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "\\News");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], std::string(30, 'i'));
  EXPECT_EQ(lines[3], "\\" + std::string(29, 's'));
}

TEST_F(LoadIndexTest, AShortFileIsReadWithoutError) {
  IndexBuilder index(1);
  index.Section("\\Only", 0, 0);
  Load(index);
  EXPECT_EQ(MenuLines(), (std::vector<std::string>{"\\Only", "\\\\"}));
}

// Past the tables' limits the index keeps what fits and reads nothing
// beyond the bytes the file gave.
TEST_F(LoadIndexTest, MoreThanTenSectionsKeepsTen) {
  IndexBuilder index(12);
  for (int s = 1; s <= 12; ++s) index.Section("\\S" + std::to_string(s), 0, 0);
  Load(index);
  const auto lines = MenuLines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], "\\S10");
}

// The five surplus records, 225 bytes, must still be stepped over, or "\\Next" would be read from
// the middle of an item.
TEST_F(LoadIndexTest, MoreThanTwentyItemsSkipsTheRestOfTheSection) {
  IndexBuilder index(2);
  index.Section("\\Big", 0, 25);
  for (int k = 1; k <= 25; ++k) index.Item(0, 0, static_cast<uint8_t>(k), 0, 1, "I" + std::to_string(k));
  index.Section("\\Next", 0, 1).Item(0, 0, 99, 0, 7, "After");
  Load(index);
  const auto lines = MenuLines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[20], "I20");
  EXPECT_EQ(lines[21], "\\Next");
  EXPECT_EQ(ArticleOffset[2][1], 99u);
}

// Four sections of 20 items make 84 names while staying within the section and item limits, so
// only the menu's own limit applies.
TEST_F(LoadIndexTest, MoreThan59NamesKeeps59AndTheEndLine) {
  IndexBuilder index(4);
  for (int s = 1; s <= 4; ++s) {
    index.Section("\\S" + std::to_string(s), 0, 20);
    for (int k = 1; k <= 20; ++k) index.Item(0, 0, 1, 0, 1, "x");
  }
  Load(index);
  const auto lines = MenuLines();
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[59], "\\\\");
}

TEST_F(LoadIndexTest, AnIndexCutShortStopsAtTheLastWholeRecord) {
  IndexBuilder index(3);
  index.Section("\\A", 0, 2).Item(0, 0, 1, 0, 1, "one").Item(0, 0, 2, 0, 1, "two").Section("\\B", 0, 0);
  // That is the count byte, section "\\A", item "one" and 20 of the 45 bytes of "two". Section
  // "\\B" is lost along with it.
  Load(index, 1 + 42 + 45 + 20);  // the second item is cut in half
  EXPECT_EQ(MenuLines(), (std::vector<std::string>{"\\A", "one", "\\\\"}));
}

TEST_F(LoadIndexTest, AMissingFileIsRuntimeError2) {
  StartConsole();
  try {
    LoadIndex();
    FAIL() << "LoadIndex returned without a data file";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 2);
    EXPECT_EQ(exit.reason, EndReason::RuntimeError);
  }
  // The message must be on the screen as well as the exit being thrown.
  EXPECT_EQ(ScreenText(test.machine, 1, 2, 24), "Runtime error 002 at 000");
}
}  // namespace
