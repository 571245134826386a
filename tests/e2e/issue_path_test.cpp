// The reader named an issue on its command line (ormnews PATH): it runs the
// program in a private folder of its own, so that an issue in a folder it
// may not write reads as well as any, and nothing is left anywhere after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "support/as_other_user.h"
#include "support/crafted_data_file.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!";
// Into the first article and out with the slogan.
constexpr const char* kThroughAnArticle = "--keys=Enter Enter snap Esc Esc";

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A test folder with the sample issue packed into issue/, a folder for the
// reader's run folders (its TMPDIR) and one to start it in.
struct IssueFolders {
  IssueFolders() {
    fs::create_directories(issue());
    fs::create_directories(runs());
    fs::create_directories(work());
    CopySampleIssue(issue());
  }
  std::string issue() const { return dir.path() + "/issue"; }
  std::string runs() const { return dir.path() + "/runs"; }
  std::string work() const { return dir.path() + "/work"; }
  std::string Rename(const std::string& name) const {
    fs::rename(issue() + "/NEWS0009.ORM", issue() + "/" + name);
    return issue() + "/" + name;
  }
  ProcessResult Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {ORM_READER_BINARY, "--host=headless"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (chdir(work().c_str()) != 0) return {};
    return RunProcess(command, {"TMPDIR=" + runs()});
  }
  TempDir dir;
};

// What the same key script shows when the reader runs in the issue's own folder.
std::vector<nlohmann::json> ScreensInTheIssuesFolder(const std::string& keys) {
  TempDir plain;
  CopySampleIssue(plain.path());
  const ProcessResult run = RunReaderHeadless(plain.path(), {keys, "--dump=" + plain.path() + "/d.jsonl"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return ReadDump(plain.path() + "/d.jsonl");
}

void ExpectSameScreens(const std::vector<nlohmann::json>& dump, const std::vector<nlohmann::json>& expected) {
  ASSERT_EQ(dump.size(), expected.size());
  for (std::size_t i = 0; i < dump.size(); ++i) {
    EXPECT_EQ(dump[i]["text"], expected[i]["text"]) << "snapshot " << i;
    EXPECT_EQ(dump[i]["attrs"], expected[i]["attrs"]) << "snapshot " << i;
  }
}

// Not root, so that the folder's and the file's modes hold: the reader
// could write neither beside the issue nor in the folder it was started in.
TEST(IssuePath, AReadOnlyIssueOfAnotherNameReadsAsInItsOwnFolder) {
  IssueFolders folders;
  const std::string data_file = folders.Rename("sample issue.orm");
  chmod(data_file.c_str(), 0444);
  chmod(folders.issue().c_str(), 0555);
  chmod(folders.work().c_str(), 0555);
  chmod(folders.runs().c_str(), 0777);
  chmod(folders.dir.path().c_str(), 0755);
  const std::string dump = folders.runs() + "/d.jsonl";
  const UnprivilegedRun unprivileged = RunAsUnprivileged([&] {
    const ProcessResult run = folders.Run({"../issue/sample issue.orm", kThroughAnArticle, "--dump=" + dump});
    return run.out == std::string(kSlogan) + "\n" && run.err.empty() ? run.exit_code : 100;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 0);
  ExpectSameScreens(ReadDump(dump), ScreensInTheIssuesFolder(kThroughAnArticle));
  EXPECT_EQ(FolderEntries(folders.issue()), std::set<std::string>{"sample issue.orm"});
  EXPECT_EQ(FolderEntries(folders.runs()), std::set<std::string>{"d.jsonl"}) << "the run folder is gone";
  EXPECT_TRUE(FolderEntries(folders.work()).empty());
}

struct PathCase {
  const char* what;
  std::vector<std::string> arguments;  // "ISSUE" stands for the issue's folder
  int status;
  const char* says;  // in the one line on standard error; "ISSUE" as above
};

class IssuePaths : public testing::TestWithParam<PathCase> {};

TEST_P(IssuePaths, EndAsTheyShouldAndLeaveNothing) {
  IssueFolders folders;
  // DOS names match whatever their case.
  fs::rename(folders.issue() + "/NEWS0009.ORM", folders.issue() + "/news0009.orm");
  mkfifo((folders.issue() + "/pipe.orm").c_str(), 0644);
  fs::create_directories(folders.issue() + "/empty");
  // An index of one section, which the menu refuses.
  folders.dir.Write("issue/damaged issue.orm", CraftDataFile({{"\\Only", {{"Item", CrLines({"T", "S", "A"})}}}}));
  auto placed = [&](std::string text) {
    for (std::size_t at; (at = text.find("ISSUE")) != std::string::npos;) text.replace(at, 5, folders.issue());
    return text;
  };
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) arguments.push_back(placed(argument));
  const std::set<std::string> before = FolderEntries(folders.issue());
  const ProcessResult run = folders.Run(arguments);
  EXPECT_EQ(run.exit_code, GetParam().status) << run.err;
  if (GetParam().status == 0) {
    EXPECT_EQ(run.out, std::string(kSlogan) + "\n");
    EXPECT_EQ(run.err, "");
  } else {
    // One sentence; a usage error has the usage after it.
    if (GetParam().status != 64) {
      EXPECT_EQ(Lines(run.err), 1) << run.err;
    }
    const std::string first_line = run.err.substr(0, run.err.find('\n'));
    EXPECT_NE(first_line.find(placed(GetParam().says)), std::string::npos) << run.err;
    // Refused before the program ran, it showed nothing.
    if (GetParam().status == 64 || GetParam().status == 66) {
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_EQ(FolderEntries(folders.issue()), before);
  EXPECT_TRUE(FolderEntries(folders.runs()).empty());
  EXPECT_TRUE(FolderEntries(folders.work()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, IssuePaths,
    testing::Values(
        PathCase{"folder", {"ISSUE", "--keys=Enter Esc"}, 0, ""},
        PathCase{"file", {"ISSUE/news0009.orm", "--keys=Enter Esc"}, 0, ""},
        PathCase{"after_the_options_end", {"--keys=Enter Esc", "--", "ISSUE/news0009.orm"}, 0, ""},
        PathCase{"missing", {"ISSUE/gone.orm", "--keys=Enter Esc"}, 66, "there is no issue at"},
        PathCase{"folder_without_an_issue", {"ISSUE/empty"}, 66, "holds no NEWS0009.ORM"},
        PathCase{"fifo", {"ISSUE/pipe.orm"}, 66, "is not an issue"},
        // The program's own runtime error; the sentence names the file given,
        // as a word a shell takes whole.
        PathCase{"damaged", {"ISSUE/damaged issue.orm", "--keys=Enter"}, 1,
                 "`ormtool check 'ISSUE/damaged issue.orm'` says where"},
        PathCase{"with_a_directory", {"-C", "ISSUE", "ISSUE"}, 64, "not both"},
        PathCase{"two_issues", {"ISSUE", "ISSUE/news0009.orm"}, 64, "give one issue"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.what); });

// A file that is there but may not be read is refused before any window or
// terminal is taken.
TEST(IssuePath, AnUnreadableIssueIsRefused) {
  IssueFolders folders;
  chmod((folders.issue() + "/NEWS0009.ORM").c_str(), 0);
  chmod(folders.runs().c_str(), 0777);
  chmod(folders.work().c_str(), 0777);
  chmod(folders.dir.path().c_str(), 0755);
  const UnprivilegedRun unprivileged = RunAsUnprivileged([&] {
    const ProcessResult run = folders.Run({folders.issue() + "/NEWS0009.ORM"});
    const bool one_sentence = Lines(run.err) == 1 && run.err.find("cannot read the issue") != std::string::npos &&
                              run.err.find("Permission denied") != std::string::npos;
    return one_sentence ? run.exit_code : 100;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 66);
  EXPECT_TRUE(FolderEntries(folders.runs()).empty());
}
}  // namespace
