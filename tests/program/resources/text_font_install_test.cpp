/*
 * Runs the font installer and the child-program call on a fake machine and looks at what they
 * leave: the font in the adapter, the last exit code and the loader's two files in a scratch
 * directory. The fixture starts the console before each test body, ahead of the first install. One
 * test installs after a child had to be stopped, to show that the machine is still usable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fixtures/programs.h"
#include "pc/console.h"
#include "pc/dos_calls.h"
#include "pc/program_exit.h"
#include "program/resources/text_font.h"
#include "program/resources/text_font_install.h"
#include "support/as_other_user.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
class InstallTextFontTest : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(); }
  TempDir dir;
  TestMachine test;
};

TEST_F(InstallTextFontTest, TheLoaderPutsTheFontIntoTheAdapterAndTheFilesGo) {
  ASSERT_NE(test.machine.video.font, TextFont);
  InstallTextFont();
  EXPECT_EQ(test.machine.video.font, TextFont);
  EXPECT_EQ(test.machine.dos.last_exit_code, 0);
  EXPECT_FALSE(dir.Exists("ORMTEMP0.COM"));
  EXPECT_FALSE(dir.Exists("ORMTEMP1.COM"));
}

TEST_F(InstallTextFontTest, FilesOfTheSameNamesAreOverwrittenAndALinkIsNotFollowed) {
  dir.Write("victim.bin", "precious");
  // DOS names ignore case, so this counts as the loader's ORMTEMP0.COM and has to go too.
  dir.Write("ormtemp0.com", "old loader");
  std::filesystem::create_symlink(dir.path() + "/victim.bin", dir.path() + "/ORMTEMP1.COM");
  InstallTextFont();
  EXPECT_EQ(test.machine.video.font, TextFont);
  EXPECT_EQ(dir.Read("victim.bin"), "precious");
  EXPECT_FALSE(dir.Exists("ORMTEMP1.COM"));
  EXPECT_FALSE(dir.Exists("ormtemp0.com"));
}

TEST_F(InstallTextFontTest, ADirectoryThatMayNotBeWrittenIsRuntimeError5) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  // Root ignores mode bits, so the write is refused only to another user; 0 means no ProgramExit
  // came.
  const int code = RunAsUnprivileged([] {
    TestMachine inner;
    StartConsole();
    try {
      InstallTextFont();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return 0;
  });
  EXPECT_EQ(code, 5);
}

TEST_F(InstallTextFontTest, ARunawayChildIsStoppedAndTheProgramGoesOn) {
  const auto& loop = fixture_programs::kLoopForever;
  dir.Write("LOOP.COM", std::string(loop.begin(), loop.end()));
  // The child did start, hence 0; that it was stopped shows in last_exit_code.
  EXPECT_EQ(RunChildProgram("LOOP.COM", ""), 0);
  EXPECT_EQ(test.machine.dos.last_exit_code, 0xFF);
  InstallTextFont();
  EXPECT_EQ(test.machine.video.font, TextFont);
}

TEST_F(InstallTextFontTest, AMissingProgramIsRecordedAndNotReported) {
  // 2 is DOS's code for a file that was not found.
  EXPECT_EQ(RunChildProgram("NOSUCH.COM", "X"), 2);
}
}  // namespace
