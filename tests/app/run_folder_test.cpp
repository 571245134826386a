#include "app/run_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {
// One run folder at a time, made under TMPDIR and gone with what it holds.
TEST(RunFolder, IsOneAtATimeUnderTmpdirAndGoesWithWhatItHolds) {
  TempDir root;
  ScopedEnvironment environment;
  environment.Set("TMPDIR", root.path());
  std::string error;
  std::unique_ptr<RunFolder> folder = RunFolder::Create(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::string path = folder->Path();
  EXPECT_EQ(std::filesystem::path(path).parent_path(), root.path());
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all);

  std::string second_error;
  EXPECT_EQ(RunFolder::Create(second_error), nullptr);
  EXPECT_EQ(second_error, "a run folder is in use already");

  // What the program makes there: files, and a folder at most.
  const std::string name = std::filesystem::path(path).filename();
  std::filesystem::create_directory(path + "/SUB");
  root.Write(name + "/ORMTEMP0.COM", "x");
  root.Write(name + "/ORMTEMP1.COM", "x");
  folder->Empty();
  EXPECT_TRUE(std::filesystem::is_empty(path));
  root.Write(name + "/AGAIN.TXT", "x");
  folder.reset();
  EXPECT_FALSE(std::filesystem::exists(path));

  // Once it has gone, another can be made.
  folder = RunFolder::Create(error);
  EXPECT_NE(folder, nullptr) << error;
}
}  // namespace
