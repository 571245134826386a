#include "hosts/input/issue_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "support/as_other_user.h"
#include "support/temp_dir.h"

namespace {
// What a person may name as the issue: a data file of any name, or a folder
// that holds NEWS0009.ORM in any case; anything else is refused, saying why.
TEST(IssueFile, IsTheDataFileOrTheOneInTheFolderNamed) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("issue"));
  dir.Write("issue/news0009.orm", "x");
  std::filesystem::create_directory(dir.File("empty"));
  dir.Write("MY ISSUE.BIN", "x");
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string data_file;
    std::string problem;
  };
  const Case cases[] = {
      {dir.File("issue"), dir.File("issue/news0009.orm"), ""},
      {dir.File("MY ISSUE.BIN"), dir.File("MY ISSUE.BIN"), ""},
      {dir.File("missing"), "", "there is no issue at " + dir.File("missing") + ": No such file or directory"},
      {dir.File("empty"), "",
       "the folder " + dir.File("empty") + " holds no NEWS0009.ORM; give the data file itself, or the folder that holds it"},
      {dir.File("pipe"), "",
       dir.File("pipe") + " is not an issue: it is neither a data file nor a folder that holds NEWS0009.ORM"},
  };
  for (const Case& c : cases) {
    const IssueFile issue = FindIssueFile(c.path);
    EXPECT_EQ(issue.data_file, c.data_file) << c.path;
    EXPECT_EQ(issue.problem, c.problem) << c.path;
  }
  // A file the menu could not start on is no issue either.
  const IssueFile junk = FindReadableIssueFile(dir.File("MY ISSUE.BIN"));
  EXPECT_EQ(junk.data_file, "");
  EXPECT_NE(junk.problem.find(dir.File("MY ISSUE.BIN")), std::string::npos) << junk.problem;
}

TEST(IssueFile, IsPlacedInTheRunFolderUnderTheNameTheProgramOpens) {
  TempDir dir;
  dir.Write("issue.bin", "the issue");
  std::filesystem::create_directory(dir.File("run"));
  dir.Write("run/NEWS0009.ORM", "an older issue");
  std::string problem;
  int folder_error = -1;
  ASSERT_TRUE(PlaceIssueFile(dir.File("issue.bin"), dir.File("run"), problem, folder_error)) << problem;
  EXPECT_EQ(dir.Read("run/NEWS0009.ORM"), "the issue");
  EXPECT_EQ(folder_error, 0);

  // What stands in the way and cannot be removed is the folder's fault.
  std::filesystem::remove(dir.File("run/NEWS0009.ORM"));
  std::filesystem::create_directories(dir.File("run/NEWS0009.ORM/inside"));
  EXPECT_FALSE(PlaceIssueFile(dir.File("issue.bin"), dir.File("run"), problem, folder_error));
  EXPECT_EQ(problem, "cannot make room for the issue in " + dir.File("run") + ": Is a directory");
  EXPECT_EQ(folder_error, EISDIR);

  // A data file gone before it is placed is no fault of the folder's; a
  // folder gone is.
  std::filesystem::remove_all(dir.File("run/NEWS0009.ORM"));
  EXPECT_FALSE(PlaceIssueFile(dir.File("gone.bin"), dir.File("run"), problem, folder_error));
  EXPECT_EQ(problem, "cannot read the issue " + dir.File("gone.bin") + ": No such file or directory");
  EXPECT_EQ(folder_error, 0);
  EXPECT_FALSE(PlaceIssueFile(dir.File("issue.bin"), dir.File("gone"), problem, folder_error));
  EXPECT_EQ(problem, "cannot copy the issue " + dir.File("issue.bin") + " into " + dir.File("gone") +
                         ": No such file or directory");
  EXPECT_EQ(folder_error, ENOENT);
  EXPECT_TRUE(FolderEntries(dir.File("run")).empty());
}

// A folder or a file the person may not read is named, with the reason,
// not taken for one that holds no issue. Not root, whom modes do not stop.
TEST(IssueFile, ThatCannotBeReadSaysWhy) {
  const UnprivilegedRun unprivileged = RunAsUnprivileged([] {
    TempDir dir;
    std::filesystem::create_directory(dir.File("closed"));
    dir.Write("closed/NEWS0009.ORM", "x");
    dir.Write("secret.orm", "x");
    if (chmod(dir.File("closed").c_str(), 0311) != 0 || chmod(dir.File("secret.orm").c_str(), 0) != 0) return 10;
    const IssueFile folder = FindIssueFile(dir.File("closed"));
    if (folder.problem != "cannot read the folder " + dir.File("closed") + ": Permission denied") return 11;
    const IssueFile file = FindIssueFile(dir.File("secret.orm"));
    if (file.problem != "cannot read the issue " + dir.File("secret.orm") + ": Permission denied") return 12;
    chmod(dir.File("closed").c_str(), 0755);
    return folder.data_file.empty() && file.data_file.empty() ? 0 : 13;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 0) << "10: no fixture, 11: the folder's sentence, 12: the file's, 13: a data file";
}
}  // namespace
