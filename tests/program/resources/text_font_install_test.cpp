#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "fixtures/programs.h"
#include "pc/console.h"
#include "pc/dos_calls.h"
#include "pc/memory.h"
#include "pc/program_exit.h"
#include "program/resources/font_loader_image.h"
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
  const UnprivilegedRun unprivileged = RunAsUnprivileged([] {
    TestMachine inner;
    StartConsole();
    try {
      InstallTextFont();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return 0;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 5);
}

TEST_F(InstallTextFontTest, ARunawayChildIsStoppedAndTheProgramGoesOn) {
  const auto& loop = fixture_programs::kLoopForever;
  dir.Write("LOOP.COM", std::string(loop.begin(), loop.end()));
  EXPECT_EQ(RunChildProgram("LOOP.COM", ""), 0);
  EXPECT_EQ(test.machine.dos.last_exit_code, 0xFF);
  InstallTextFont();
  EXPECT_EQ(test.machine.video.font, TextFont);
}

// The loader started by hand, as a person at the DOS prompt would: its
// messages go out through DOS functions 09h and 02h at the top of a fresh
// text screen, and the exec call fills the PSP's two FCBs from the tail.
struct LoaderCase {
  const char* what;
  const char* tail;
  const char* row1;  // what the loader writes there
  uint8_t exit_code;
  std::array<uint8_t, 12> first_fcb, second_fcb;  // drive, then name and extension
};

class LoaderByHand : public testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderByHand, SaysWhatIsWrongAndFillsTheFcbs) {
  TempDir dir;
  TestMachine test;
  StartConsole();
  dir.Write("LOADER.COM", std::string(FontLoaderImage.begin(), FontLoaderImage.end()));
  ASSERT_EQ(RunChildProgram("LOADER.COM", GetParam().tail), 0);
  EXPECT_EQ(test.machine.dos.last_exit_code, GetParam().exit_code);
  const std::string row1 = GetParam().row1;
  EXPECT_EQ(ScreenText(test.machine, 1, 1, static_cast<int>(row1.size()) + 1), row1 + " ");
  std::array<uint8_t, 12> first{}, second{};
  CopyFromMemory({0x2800, 0x5C}, first);
  CopyFromMemory({0x2800, 0x6C}, second);
  EXPECT_EQ(first, GetParam().first_fcb);
  EXPECT_EQ(second, GetParam().second_fcb);
}

constexpr std::array<uint8_t, 12> Fcb(uint8_t drive, const char (&name)[12]) {
  std::array<uint8_t, 12> fcb{drive};
  for (std::size_t i = 0; i < 11; ++i) fcb[i + 1] = static_cast<uint8_t>(name[i]);
  return fcb;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoaderByHand,
    testing::Values(
        LoaderCase{"no_name", "", "Please specify a filename", 1, Fcb(0, "           "), Fcb(0, "           ")},
        // One character at a time: the name may hold a '$', which ends a 09h string.
        LoaderCase{"a_missing_file", " a:fo$nt.bin  c:second", "Can't LOAD a:fo$nt.bin  c:second", 1,
                   Fcb(1, "FO$NT   BIN"), Fcb(3, "SECOND     ")},
        LoaderCase{"separators", "\tx.y,z", "Can't LOAD x.y,z", 1, Fcb(0, "X       Y  "), Fcb(0, "Z          ")}),
    [](const testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.what); });

TEST_F(InstallTextFontTest, AMissingProgramIsRecordedAndNotReported) {
  EXPECT_EQ(RunChildProgram("NOSUCH.COM", "X"), 2);
}
}  // namespace
