#include "pc/working_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {
// The process's folder, or "." where that folder has been removed.
TEST(WorkingDirectory, IsTheProcesssFolderOrDotOnceItIsGone) {
  TempDir dir;
  EXPECT_EQ(WorkingDirectory(), std::filesystem::canonical(dir.path()).string());
  std::filesystem::create_directory(dir.File("GONE"));
  ASSERT_EQ(chdir(dir.File("GONE").c_str()), 0);
  std::filesystem::remove(dir.File("GONE"));
  EXPECT_EQ(WorkingDirectory(), ".");
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}
}  // namespace
