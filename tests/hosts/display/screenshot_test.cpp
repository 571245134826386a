#include "hosts/display/screenshot.h"

#include <gtest/gtest.h>

#include "golden_image.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {

// A key script's screenshot is the adapter's picture; one that cannot be
// written is said on standard error, and the run goes on.
TEST(Screenshot, AScriptsScreenshotIsWrittenOrItsFailureSaid) {
  TempDir directory;
  TestMachine test;
  PokeScreenCell(0, 0, 'S', 0x1E);
  ::testing::internal::CaptureStderr();
  WriteScreenshotOrWarn(test.machine, directory.File("shot.png"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  RgbImage read;
  std::string error;
  ASSERT_TRUE(ReadPng(directory.File("shot.png"), read, error)) << error;
  EXPECT_TRUE(read.rgb == RasteriseMachine(test.machine).rgb);

  const std::string missing = directory.File("gone/shot.png");
  ::testing::internal::CaptureStderr();
  WriteScreenshotOrWarn(test.machine, missing);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("ormnews: " + missing + ": ", 0), 0u) << said;
  EXPECT_EQ(said.back(), '\n');
  EXPECT_FALSE(directory.Exists("gone"));
}

}  // namespace
