// DOS function 4Bh: the PSP a child starts with, how it ended, and the
// files it leaves open.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fixtures/programs.h"
#include "pc/dos_calls.h"
#include "pc/dos_files.h"
#include "pc/memory.h"
#include "pc/memory_map.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
constexpr uint16_t kPsp = kChildSegment.segment;

template <std::size_t N>
void WriteProgram(const TempDir& dir, const std::string& name,
                  const std::array<uint8_t, N>& image) {
  dir.Write(name, std::string(image.begin(), image.end()));
}

// The drive, then the name and extension padded with blanks.
std::string Fcb(uint16_t offset) {
  std::string fcb(1, static_cast<char>('0' + PeekByte(kPsp, offset)));
  for (uint16_t i = 1; i < 12; ++i)
    fcb += static_cast<char>(PeekByte(kPsp, static_cast<uint16_t>(offset + i)));
  return fcb;
}

struct FcbCase {
  const char* what;
  const char* tail;
  const char* first;
  const char* second;
};

class ExecFcbs : public testing::TestWithParam<FcbCase> {};

TEST_P(ExecFcbs, HoldTheFirstTwoNamesOfTheTail) {
  TempDir dir;
  TestMachine test;
  WriteProgram(dir, "CHILD.COM", fixture_programs::kExitSeven);
  ASSERT_EQ(RunChildProgram("CHILD.COM", GetParam().tail), 0);
  EXPECT_EQ(test.machine.dos.last_exit_code, 7);
  EXPECT_EQ(Fcb(0x5C), GetParam().first);
  EXPECT_EQ(Fcb(0x6C), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExecFcbs,
    testing::Values(
        // What is past eight characters of a name or three of an extension is passed over.
        FcbCase{"long_names_are_cut", "LongFileName.Text second.x", "0LONGFILETEX", "0SECOND  X  "},
        FcbCase{"blanks_around_a_separator", "a , b", "0A          ", "0B          "},
        FcbCase{"a_drive", "c:one two", "3ONE        ", "0TWO        "},
        FcbCase{"a_digit_is_no_drive", "1:x", "01          ", "0X          "},
        // A folder mark, a switch or a control character ends the name.
        FcbCase{"a_folder_mark", "dir\\name", "0DIR        ", "0           "},
        FcbCase{"a_switch", "x/y z", "0X          ", "0           "},
        FcbCase{"a_control_character", "q\x01r", "0Q          ", "0           "}),
    [](const testing::TestParamInfo<FcbCase>& info) { return std::string(info.param.what); });

// The child shares the handles: what it closes stays closed, and what it
// opened and left open is closed as it ends.
TEST(Exec, AChildsOpenFilesAreClosedWhenItEnds) {
  TempDir dir;
  TestMachine test;
  WriteProgram(dir, "CHILD.COM", fixture_programs::kLeaveFileOpen);
  dir.Write("A.TXT", "a");
  dir.Write("B.TXT", "b");
  uint16_t parents = 0;
  ASSERT_EQ(OpenFile("A.TXT", kAccessRead, parents), 0);
  ASSERT_EQ(parents, kFirstFileHandle);
  ASSERT_EQ(RunChildProgram("CHILD.COM", "B.TXT"), 0);
  EXPECT_EQ(test.machine.dos.last_exit_code, 0);
  for (uint16_t handle = kFirstFileHandle; handle < test.machine.dos.handles.size(); ++handle) {
    EXPECT_EQ(test.machine.dos.handles[handle], -1) << handle;
  }
  EXPECT_EQ(CloseFile(parents), 6);
}
}  // namespace
