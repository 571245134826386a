// The check a picked or dropped file gets before the reader gives up the
// issue being read: what it says of files that are no issue, and that it
// refuses exactly the data files the reader's menu refuses.
#include "formats/issue_refusal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::optional<std::string> Refusal(const std::string& bytes) {
  return IssueRefusal(std::string_view(bytes).substr(0, kIssueCheckBytes));
}

TEST(IssueRefusal, SaysWhatIsWrongWithFilesThatAreNoIssue) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> refusal;
  };
  const std::string two_sections = CraftDataFile({{"\\One", {{"A", CrLines({"T", "S", "A"})}}},
                                                  {"\\Two", {{"B", CrLines({"T", "S", "A"})}}}});
  const std::vector<Case> cases = {
      {"the sample issue", FileBytes(ORM_SAMPLE_ISSUE), std::nullopt},
      {"two sections, crafted", two_sections, std::nullopt},
      {"an empty file", "", "it is empty"},
      {"80 bytes", std::string(80, 'x'), "it has 80 bytes, too few to hold an index"},
      {"a text", std::string(400, 'x'),
       "its index gives no menu the reader can show (\"Menu definiton must start with a Main (\"\\\") "
       "description\")"},
      {"one section", CraftDataFile({{"\\One", {{"A", CrLines({"T", "S", "A"})}}}}),
       "its index gives no menu the reader can show (\"Must be at least two sub-menus\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal(c.bytes), c.refusal) << c.what;
  }
  EXPECT_EQ(NotAnIssueSentence("notes.txt", ""), "notes.txt is not an issue: it is empty");
  // Too short for an index: only its own bytes can matter.
  EXPECT_EQ(ReachableBytes(""), 0u);
  EXPECT_EQ(ReachableBytes(std::string(80, 'x')), 80u);
  EXPECT_EQ(NotAnIssueSentence("issue.orm", two_sections), std::nullopt);
}

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(ORM_BAD_DATA_DIR, error)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The reader itself, past its title picture: its menu refuses the file, or
// it waits in the menu.
TEST(IssueRefusal, RefusesExactlyTheDataFilesTheReadersMenuRefuses) {
  const std::vector<std::string> corpus = CorpusFiles();
  ASSERT_FALSE(corpus.empty());
  int refused = 0;
  for (const std::string& name : corpus) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string bytes = FileBytes(std::string(ORM_BAD_DATA_DIR) + "/" + name);
    dir.Write("NEWS0009.ORM", bytes);
    const ProcessResult run =
        RunProcess({ORM_PLAIN_READER_BINARY, "--host=headless", "-C", dir.path(), "--keys=Enter"});
    const bool menu_refused = run.exit_code == 1 && run.err.find("the menu cannot be shown") != std::string::npos;
    EXPECT_TRUE(menu_refused || run.exit_code == 124) << run.exit_code << " " << run.err;
    EXPECT_EQ(Refusal(bytes).has_value(), menu_refused);
    refused += menu_refused ? 1 : 0;
  }
  // The corpus has both kinds.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, static_cast<int>(corpus.size()));
}
}  // namespace
