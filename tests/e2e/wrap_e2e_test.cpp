// pack --wrap on a text of long paragraphs: it packs, and the reader shows
// every word whole, in order, none cut at the frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ormtool/issue_fixture.h"
#include "support/run_binary.h"
#include "program/viewer/viewer_run.h"

namespace {
std::string Word(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "word%03d", n);
  return text;
}

std::string Paragraph(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += (n == first ? "" : " ") + Word(n);
  return text;
}

TEST(WrapEndToEnd, TheReaderShowsEveryWordOfTheWrappedParagraphs) {
  IssueFixture fixture;
  fixture.sections[0].items[0].text =
      TextOf({"Long paragraphs", "Wrapping", "The editors", "", Paragraph(1, 40), "", "  " + Paragraph(41, 80)});
  fixture.Write();
  const std::string data_file = fixture.dir.path() + "/NEWS0009.ORM";
  const ProcessResult refused = RunProcess({ORM_TOOL_BINARY, "pack", fixture.dir.path(), "-o", data_file});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("one/first.txt:5: is 319 characters long"), std::string::npos) << refused.err;
  // check on the folder applies the same rules and writes nothing.
  EXPECT_EQ(RunProcess({ORM_TOOL_BINARY, "check", fixture.dir.path()}).exit_code, 1);
  const ProcessResult wrapped_check = RunProcess({ORM_TOOL_BINARY, "check", "--wrap", fixture.dir.path()});
  EXPECT_EQ(wrapped_check.exit_code, 0) << wrapped_check.out;
  EXPECT_NE(wrapped_check.out.find("nothing pack would refuse or warn of"), std::string::npos) << wrapped_check.out;
  EXPECT_FALSE(fixture.dir.Exists("NEWS0009.ORM"));
  const ProcessResult packed = RunProcess({ORM_TOOL_BINARY, "pack", "--wrap", fixture.dir.path(), "-o", data_file});
  ASSERT_EQ(packed.exit_code, 0) << packed.err;
  const ProcessResult checked = RunProcess({ORM_TOOL_BINARY, "check", data_file});
  EXPECT_EQ(checked.exit_code, 0) << checked.out;

  const std::string dump = fixture.dir.path() + "/dump.jsonl";
  const ProcessResult reader = RunReaderHeadless(fixture.dir.path(), {"--keys=Space Enter snap Esc Esc", "--dump=" + dump});
  ASSERT_EQ(reader.exit_code, 0) << reader.err;
  std::ifstream in(dump);
  std::ostringstream text;
  text << in.rdbuf();
  const std::vector<ScreenSnap> snaps = ParseDump(text.str());
  ASSERT_GE(snaps.size(), 1u);
  std::string shown;  // the window's rows, one space between
  for (int row = 7; row <= 23; ++row) {
    const std::string line = snaps[0].Text(9, row, 63);
    EXPECT_EQ(snaps[0].Text(9 + 63, row, 1), " ") << "row " << row << " runs to the frame";
    shown += line + " ";
  }
  std::size_t at = 0;
  for (int n = 1; n <= 80; ++n) {
    const std::size_t found = shown.find(" " + Word(n) + " ", at == 0 ? 0 : at - 1);
    ASSERT_NE(found, std::string::npos) << Word(n) << " is not shown whole after the one before:\n" << shown;
    at = found + Word(n).size() + 1;
  }
  // Eight words to a line; the second paragraph keeps its indent on every
  // line it is broken into (lines 11 to 16, seven words to a line).
  EXPECT_EQ(snaps[0].Text(9, 7 + 4, 63), Paragraph(1, 8));
  for (int line = 11; line <= 16; ++line) {
    EXPECT_EQ(snaps[0].Text(9, 7 + line - 1, 9), "  " + Word(41 + 7 * (line - 11))) << "line " << line;
  }
}
}  // namespace
