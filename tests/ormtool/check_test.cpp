/*
 * Runs ormtool's check on data files with known flaws and compares what it reports. Most files are
 * crafted in memory, written to a temporary folder and given to RunCheck, whose output must
 * contain the expected finding, often with its byte offset. The exit status is tested too: 1 for
 * findings, 0 for none or for warnings alone, 1 for warnings under strict, and 2 for a file that
 * cannot be opened. Other tests pack the real issue first, or check a folder of sources instead of
 * a data file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "formats/data_file_format.h"
#include "ormtool/check_command.h"
#include "ormtool/unpack_command.h"
#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// Two sections of one item each: the first article starts right after the
// index, at byte 80 + 1 + 2 x (42 + 45).
constexpr std::size_t kFirstRecord = 81 + 42;
// The offsets in the cases follow from this layout. Byte 80 holds the section count. A section
// takes 42 bytes, with its item count at 40; an item takes 45, with the article's start at 0, its
// length at 3 and its name at 5. Two sections of one item each end at 81 + 2 x 87 = 255, where the
// first article begins.
constexpr std::size_t kFirstArticle = 80 + 1 + 2 * (42 + 45);

// The default second article is a plain one, so that findings come from the first. In a
// CraftedItem a third value replaces the length written in the index and a fourth the start, which
// lets the index disagree with the text.
std::vector<CraftedSection> TwoSections(const CraftedItem& first, const CraftedItem& second = {"Second", "T\rS\rA\r"}) {
  return {{"\\One", {first}}, {"\\Two", {second}}};
}

// Overwrites bytes of a finished file, scrambling them as the rest of it is. The size stays the
// same, so the offset and the bytes must lie within the file.
std::string Patched(std::string file, std::size_t offset, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) file[offset + i] = static_cast<char>(bytes[i] ^ ScrambleMask);
  return file;
}

// The place as check prints it, in decimal and hex: At(255) is "byte 255 (0xFF): ". The closing
// colon and space let a finding's text be joined straight on.
std::string At(std::size_t offset) {
  char text[48];
  std::snprintf(text, sizeof text, "byte %zu (0x%zX): ", offset, offset);
  return text;
}

std::string ManyLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += std::to_string(n) + "\r";
  return text;
}

// Sections of the given numbers of items, each item a short article.
std::string ItemsInSections(const std::vector<int>& counts) {
  std::vector<CraftedSection> sections;
  // For the list of 59 names each section costs one more than its items. With {20, 20, 20} the
  // first two take 42, the third's name is the 43rd and its item 16 the 59th, so item 17 is left
  // out. With {20, 20, 16, 1} the list is full after 21 + 21 + 17, and the fourth section's own
  // name no longer fits.
  for (const int count : counts) {
    sections.push_back({"\\S" + std::to_string(sections.size() + 1), {}});
    for (int k = 1; k <= count; ++k) sections.back().items.push_back({"I" + std::to_string(k), "T\rS\rA\r"});
  }
  return CraftDataFile(sections);
}

// `what` also becomes the test's name. `finding` is only a part of the expected output, since one
// flaw can bring several findings: the file whose first section lacks a backslash stands in two
// cases, once for each message.
struct CheckCase {
  const char* what;
  std::string file;
  std::string finding;
};

// GoogleTest finds this by the argument's type and prints the case's description; without it a
// failure would show the struct as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

const std::vector<CheckCase>& CheckCases() {
  // A case that starts with At pins the offset as well as the text; the others look for the text
  // alone. Patched item counts are written high byte first: FF FE reads as -2, and 00 03 claims
  // three items where the file ends right after the count. The index of 100 items passes 4096
  // bytes because 81 + 42 + 100 x 45 is 4623.
  static const std::vector<CheckCase> cases = {
      {"a line of 100 characters",
       CraftDataFile(TwoSections({"First", "T\rS\rA\r" + std::string(100, 'x') + "\rend\r"})),
       At(kFirstArticle + 6 + 63) + "section 1 \"One\", item 1 \"First\": line 4 has 100 "
                                    "characters; the reader cuts it to 63"},
      {"five long lines, the first three named",
       CraftDataFile(TwoSections({"First", "T\rS\rA\r" +
                                               [] {
                                                 // Five lines of 70 characters, each over the limit
                                                 // of 63. The first three get findings of their own
                                                 // and the other two are summed up in one, which is
                                                 // placed at the article's start and not at a line.
                                                 std::string lines;
                                                 for (int n = 0; n < 5; ++n)
                                                   lines += std::string(70, 'x') + "\r";
                                                 return lines;
                                               }()})),
       At(kFirstArticle) +
           "section 1 \"One\", item 1 \"First\": 2 more lines longer than 63 characters are cut\n"},
      {"a long line's cut past its zero bytes",
       CraftDataFile(TwoSections(
           {"First", "T\rS\rA\r" + std::string("\0\0", 2) + std::string(70, 'x') + "\r"})),
       At(kFirstArticle + 6 + 2 + 63) +
           "section 1 \"One\", item 1 \"First\": line 4 has 70 characters; the reader "
           "cuts it to 63"},
      {"five lines with spinner codes, the first three named",
       CraftDataFile(TwoSections({"First", "T\rS\rA\r" +
                                               [] {
                                                 // Each line has two such codes, yet the summary
                                                 // counts lines: five less the three named leaves 2,
                                                 // not 4.
                                                 std::string lines;
                                                 for (int n = 0; n < 5; ++n)
                                                   lines += "ab\x96\x97\r";
                                                 return lines;
                                               }()})),
       At(kFirstArticle) + "section 1 \"One\", item 1 \"First\": 2 more lines have codes the "
                           "reader's font draws as "
                           "spinner dots\n"},
      {"an index past the 4096 bytes the reader reads",
       CraftDataFile({{"\\One", std::vector<CraftedItem>(100, CraftedItem{"I", "T\rS\rA\r"})}, {"\\Two", {}}}),
       "the index runs past the 4096 bytes the reader reads of it; the reader stops reading it here"},
      {"a section name of 36 characters",
       CraftDataFile({{"\\" + std::string(35, 'S'), {{"A", "T\rS\rA\r"}}}, {"\\Two", {}}}),
       At(81) + "section 1 \"" + std::string(35, 'S') +
           "\": the name has 36 characters; the menu keeps 30 (the bar shows 29 after the "
           "backslash)"},
      {"2000 lines", CraftDataFile(TwoSections({"First", ManyLines(2000)})),
       At(kFirstArticle + ManyLines(750).size()) +
           "section 1 \"One\", item 1 \"First\": the article has 2000 lines; the reader keeps the "
           "first 750"},
      {"length 65535", CraftDataFile(TwoSections({"First", "T\rS\rA\r", 65535})),
       At(kFirstRecord + 3) +
           "section 1 \"One\", item 1 \"First\": the length reads as -1 (65535 unsigned); the "
           "reader reads the first 32768 bytes"},
      {"offset past the end",
       CraftDataFile(TwoSections({"First", "T\rS\rA\r", std::nullopt, 100000})),
       At(kFirstRecord) + "section 1 \"One\", item 1 \"First\": the article starts at byte 100000, "
                          "past the end of "
                          "the file: the reader shows an empty article"},
      {"an article past the end",
       CraftDataFile(TwoSections({"First", "T\rS\rA\r"}, {"Second", "T\rS\rA\r", 5000})),
       At(kFirstArticle + 6) +
           "section 2 \"Two\", item 1 \"Second\": the article runs past the end of the file: "
           "the reader reads the 6 bytes there are of its 5000"},
      {"length 0", CraftDataFile(TwoSections({"First", "T\rS\rA\r", 0})),
       At(kFirstRecord + 3) + "section 1 \"One\", item 1 \"First\": the article is empty"},
      {"subject Nothing", CraftDataFile(TwoSections({"First", "T\r  Nothing\rA\r"})),
       At(kFirstArticle + 2) + "section 1 \"One\", item 1 \"First\": the subject is \"Nothing\": "
                               "the reader shows nothing"},
      {"zero bytes", CraftDataFile(TwoSections({"First", std::string("T\rS\rA\rb\0d\0\r", 11)})),
       At(kFirstArticle + 7) + "section 1 \"One\", item 1 \"First\": 2 zero bytes, which the "
                               "reader drops, the first here"},
      {"CR LF line ends", CraftDataFile(TwoSections({"First", "T\r\nS\r\nA\r\n"})),
       "item 1 \"First\": 3 lines begin with a line feed"},
      {"a title over the frame",
       CraftDataFile(TwoSections({"First", std::string(50, 'T') + "\rS\rA\r"})),
       At(kFirstArticle) +
           "section 1 \"One\", item 1 \"First\": the title has 50 characters: it runs over the "
           "header's frame from column 57"},
      {"an author into the next row",
       CraftDataFile(TwoSections({"First", "T\rS\r" + std::string(63, 'A') + "\r"})),
       At(kFirstArticle + 4) +
           "section 1 \"One\", item 1 \"First\": the author has 63 characters: it runs past "
           "column 80 into the next row"},
      {"no author line", CraftDataFile(TwoSections({"First", "Title\rSubject"})),
       "item 1 \"First\": the article ends before its author line: the header shows it empty"},
      {"eleven sections", CraftDataFile(std::vector<CraftedSection>(11, CraftedSection{"\\S", {}})),
       At(80) + "the index counts 11 sections; the reader keeps the first 10"},
      {"too many main picks",
       CraftDataFile(std::vector<CraftedSection>(8, CraftedSection{"\\S", {}})),
       At(80) + "the menu refuses to start: \"Too many main menu picks.\""},
      {"a section without items",
       CraftDataFile({{"\\One", {{"First", "T\rS\rA\r"}}}, {"\\Two", {}}}),
       At(81 + 42 + 45 + 40) +
           "section 2 \"Two\": the section has no items: choosing it returns to the menu at once"},
      {"a negative item count",
       Patched(CraftDataFile({{"\\One", {{"First", "T\rS\rA\r"}}}, {"\\Two", {}}}), 81 + 87 + 40,
               "\xFF\xFE"),
       At(81 + 87 + 40) + "section 2 \"Two\": the item count reads as -2"},
      {"an item count past the file",
       Patched(CraftDataFile({{"\\One", {{"First", "T\rS\rA\r"}}}, {"\\Two", {}}}), 81 + 87 + 40,
               std::string_view("\x00\x03", 2)),
       At(81 + 87 + 42) +
           "the index runs past the end of the file; the reader stops reading it here"},
      {"an empty item name", CraftDataFile(TwoSections({"", "T\rS\rA\r"})),
       At(kFirstRecord + 5) +
           "section 1 \"One\", item 1 \"\": the name is empty: the menu leaves it out"},
      {"an item name with a backslash", CraftDataFile(TwoSections({"\\Odd", "T\rS\rA\r"})),
       At(kFirstRecord + 5) +
           "section 1 \"One\", item 1 \"\\Odd\": the name begins with a backslash"},
      {"an item name of 35 characters",
       CraftDataFile(TwoSections({std::string(35, 'n'), "T\rS\rA\r"})),
       "the name has 35 characters; the menu shows 30"},
      {"a first section without a backslash", CraftDataFile({{"One", {}}, {"\\Two", {}}}),
       At(81) + "section 1 \"One\": the name does not begin with a backslash, so the menu does not "
                "start"},
      {"the menu's own message for it", CraftDataFile({{"One", {}}, {"\\Two", {}}}),
       "the menu refuses to start: \"Menu definiton must start with a Main (\"\\\") description\""},
      {"one section", CraftDataFile({{"\\One", {{"First", "T\rS\rA\r"}}}}),
       "the menu refuses to start: \"Must be at least two sub-menus\""},
      {"a bar too wide",
       CraftDataFile(
           std::vector<CraftedSection>(4, CraftedSection{"\\" + std::string(20, 'W'), {}})),
       "the menu refuses to start: \"Main menu will not fit in 80 characters\""},
      {"eleven items",
       CraftDataFile(
           {{"\\One", std::vector<CraftedItem>(11, CraftedItem{"I", "T\rS\rA\r"})}, {"\\Two", {}}}),
       "the menu refuses to start: \"Too many sub-menu picks.\""},
      {"a third gallery item",
       CraftDataFile(
           {{"\\A", {}},
            {"\\B", {}},
            {"\\C", {}},
            {"\\D", {}},
            {"\\Gallery", {{"P1", "T\rS\rA\r"}, {"P2", "T\rS\rA\r"}, {"P3", "T\rS\rA\r"}}}}),
       "section 5 \"Gallery\", item 3 \"P3\": a gallery item past the second shows nothing"},
      {"no index", std::string(50, ' '), At(50) + "the file has no index"},
      // The menu's list holds 59 names, a section's and its items' alike.
      {"the menu list full at an item", ItemsInSections({20, 20, 20}),
       "section 3 \"S3\": the menu list is full (59 names): item 17 and those after it are not on "
       "the menu"},
      {"the menu list full at a section", ItemsInSections({20, 20, 16, 1}),
       "section 4 \"S4\": the menu list is full (59 names): the reader reads no further"},
  };
  return cases;
}

class CheckReports : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckReports, WhatTheReaderWouldCutSkipOrRefuseWithItsOffset) {
  const CheckCase& c = GetParam();
  TempDir dir;
  // RunCheck gets the bare name, so the temporary folder has to be the working directory until it
  // returns.
  dir.Write("IN.ORM", c.file);
  std::ostringstream out, errors;
  // A finding of any kind makes the status 1; the text is then searched for, as other findings may
  // stand around it.
  EXPECT_EQ(RunCheck("IN.ORM", out, errors), 1);
  EXPECT_NE(out.str().find(c.finding), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckReports, ::testing::ValuesIn(CheckCases()), [](const auto& info) {
  std::string name = info.param.what;
  // GoogleTest takes only letters, digits and underscores in a test name, so "length 0" becomes
  // length_0. Two descriptions must still differ after this, as names have to be unique. The cast
  // keeps isalnum defined for characters that are negative as char.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(CheckReports, NothingForIssue9) {
  TempDir dir;
  const std::string file = dir.path() + "/NEWS0009.ORM";
  // Fatal, since without a packed file the check below would fail for a reason of its own. Both
  // steps run the built program, so its command line is tested along with the check.
  ASSERT_EQ(RunProcess({ORM_TOOL_BINARY, "pack", ORM_SOURCE_DIR "/issue", "-o", file}).exit_code, 0);
  const ProcessResult check = RunProcess({ORM_TOOL_BINARY, "check", file});
  EXPECT_EQ(check.exit_code, 0) << check.out;
  EXPECT_NE(check.out.find("nothing the reader would cut, skip or refuse"), std::string::npos) << check.out;
}

// Zeros past what the index can reach change nothing the reader reads,
// but the file's own size is told as it is.
TEST(CheckReports, TheTrueSizeOfAFileLargerThanTheFormatReaches) {
  TempDir dir;
  const std::string file = dir.path() + "/NEWS0009.ORM";
  ASSERT_EQ(RunProcess({ORM_TOOL_BINARY, "pack", ORM_SOURCE_DIR "/issue", "-o", file}).exit_code, 0);
  // Growing a file this way fills it with zeros. 200 x 2^20 is the 209715200 of the message. The
  // reach of 16842750 is the largest three-byte start, 16777215, plus the largest two-byte length,
  // 65535.
  std::filesystem::resize_file(file, 200u << 20);
  std::ostringstream out, errors;
  EXPECT_EQ(RunCheck(file, out, errors), 1);
  // The whole output is compared here, so a second finding about the added zeros would fail the
  // test.
  EXPECT_EQ(out.str(), file + ", " + At(kReachableDataFileBytes) + "the file has 209715200 bytes; the index cannot "
                       "reach past its first 16842750, and the reader never reads the rest\n" + file +
                       ": 1 finding(s)\n");
  std::ostringstream unpack_out, unpack_errors;
  // Unpacking the same file still succeeds and mentions the size on the error stream only.
  EXPECT_EQ(RunUnpack(file, dir.path() + "/back", false, unpack_out, unpack_errors), 0);
  EXPECT_NE(unpack_errors.str().find(" bytes, the file has 209715200\n"), std::string::npos) << unpack_errors.str();
}

TEST(CheckReports, CodesTheFontDrawsAsSpinnerDotsAndTakenHotLetters) {
  // Each file is checked twice, and the two statuses tell findings from warnings. Spinner codes
  // are findings and give 1 either way. A hot letter already taken is a warning: "Avocado" loses A
  // to the earlier "Apple", which gives 0 normally and 1 under strict.
  struct Case {
    const char* what;
    std::string file;
    std::string line;
    int status, strict_status;
  };
  // Code 156 is the pound sign of code page 437.
  const std::vector<Case> cases = {
      {"a spinner code in an article", CraftDataFile(TwoSections({"First", "T\rS\rA\r3 \x9C\r"})),
       At(kFirstArticle + 8) + "section 1 \"One\", item 1 \"First\": line 4 has code 156 ('\u00A3'), which the "
                                "reader's font draws as a spinner dot",
       1, 1},
      {"a spinner code in a name", CraftDataFile(TwoSections({"Fir\x9C", "T\rS\rA\r"})),
       "item 1 \"Fir\u00A3\": the name has code 156 ('\u00A3'), which the reader's font draws as a spinner dot", 1, 1},
      {"a hot letter taken", CraftDataFile({{"\\One", {{"Apple", "T\rS\rA\r"}, {"Avocado", "T\rS\rA\r"}}},
                                            {"\\Two", {{"Second", "T\rS\rA\r"}}}}),
       "warning: section 1 \"One\", item 2 \"Avocado\": the hot letter A is taken first by \"Apple\": the letter "
       "never picks this one",
       0, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("IN.ORM", c.file);
    std::ostringstream out, strict_out, errors;
    EXPECT_EQ(RunCheck("IN.ORM", out, errors), c.status) << c.what << "\n" << out.str();
    EXPECT_NE(out.str().find(c.line), std::string::npos) << c.what << "\n" << out.str();
    // The second run writes to a stream of its own, so the text searched above comes from the
    // plain run alone.
    EXPECT_EQ(RunCheck("IN.ORM", strict_out, errors, {.strict = true}), c.strict_status) << c.what;
  }
}

TEST(CheckReports, AFileItCannotRead) {
  TempDir dir;
  std::ostringstream out, errors;
  // Status 2 keeps a file that could not be read apart from one with findings. The message goes to
  // the error stream and ends with the system's own text for the failure.
  EXPECT_EQ(RunCheck("MISSING.ORM", out, errors), 2);
  EXPECT_EQ(errors.str(), "ormtool check: MISSING.ORM: cannot open: No such file or directory\n");
}
}  // namespace

#include "ormtool/issue_fixture.h"

namespace {
TEST(CheckSources, WarningsAloneLeaveTheStatusZero) {
  IssueFixture fixture;
  // The misspelt key stands on the first line, which is the 1 after issue.toml in the warning. The
  // two article files named here are not written by the test, so the fixture has to provide them;
  // a missing one would be a problem and not a warning.
  fixture.Write(
      "isue = 3\n[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\nfile = "
      "\"one/first.txt\"\n"
      "[[section]]\nname = \"Two\"\n[[section.item]]\nname = \"Second\"\nfile = "
      "\"two/second.txt\"\n");
  std::ostringstream out, errors;
  // Given a folder, check reads the issue's sources instead of a packed file.
  EXPECT_EQ(RunCheck(fixture.dir.path(), out, errors), 0) << errors.str();
  EXPECT_EQ(out.str(), fixture.dir.path() +
                           "/issue.toml:1: warning: the key \"isue\" in the file is not one pack "
                           "reads; did you mean \"issue\"?\n" +
                           fixture.dir.path() + ": 0 problem(s), 1 warning(s)\n");
  std::ostringstream strict_out;
  // Strict changes the status for the same warning; what it prints is not compared.
  EXPECT_EQ(RunCheck(fixture.dir.path(), strict_out, errors, {.strict = true}), 1);
}
}  // namespace
