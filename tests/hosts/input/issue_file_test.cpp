#include "hosts/input/issue_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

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
}
}  // namespace
