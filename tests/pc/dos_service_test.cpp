// Interrupt 21h as a program or a child calls it: registers in, registers,
// carry flag and screen out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/dos_files.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
constexpr uint16_t kNameSegment = 0x5000;
constexpr uint16_t kBufferSegment = 0x6000;
constexpr uint16_t kReadHandle = kFirstFileHandle, kWriteHandle = kFirstFileHandle + 1;
constexpr uint16_t kFreeHandle = kFirstFileHandle + 2;

struct RegisterCase {
  const char* what;
  uint16_t ax, bx, cx, dx;
  const char* name;  // placed at DS:DX, when given
  uint16_t out_ax;
  bool carry;
  uint16_t out_dx;
};

// A.TXT (six bytes) open to read under handle 5 and to write under 6; 7 is
// free; FOLDER is a folder.
class OpenFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("A.TXT", "abcdef");
    std::filesystem::create_directory("FOLDER");
    ASSERT_EQ(DosOpen(test.machine, "A.TXT", kAccessRead).value, kReadHandle);
    ASSERT_EQ(DosOpen(test.machine, "A.TXT", kAccessWrite).value, kWriteHandle);
  }
  TempDir dir;
  TestMachine test;
};

class DosRegisters : public OpenFiles, public testing::WithParamInterface<RegisterCase> {};

TEST_P(DosRegisters, AnswerAsDosDoes) {
  const RegisterCase& c = GetParam();
  InterruptRegisters regs;
  regs.AX = c.ax;
  regs.BX = c.bx;
  regs.CX = c.cx;
  regs.DX = c.dx;
  regs.DS = kBufferSegment;
  if (c.name) {
    const std::string name = std::string(c.name) + '\0';
    CopyToMemory({kNameSegment, c.dx},
                 std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    regs.DS = kNameSegment;
  }
  CallInterrupt(0x21, regs);
  EXPECT_EQ(regs.AX, c.out_ax);
  EXPECT_EQ((regs.Flags & kCarryFlag) != 0, c.carry);
  EXPECT_EQ(regs.DX, c.out_dx);
  EXPECT_EQ(dir.Read("A.TXT"), "abcdef") << "no write reached the file";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosRegisters,
    testing::Values(
        // What neither the program nor its font loader calls is an invalid function.
        RegisterCase{"unserved_function", 0x0600, 0, 0, 0x0041, nullptr, 1, true, 0x0041},
        RegisterCase{"unserved_version_call", 0x3000, 0, 0, 0, nullptr, 1, true, 0},
        RegisterCase{"open_in_access_mode_3", 0x3D03, 0, 0, 0, "A.TXT", 12, true, 0},
        RegisterCase{"open_through_a_missing_folder", 0x3D00, 0, 0, 0, "NODIR\\A.TXT", 3, true, 0},
        RegisterCase{"open_through_the_current_folder", 0x3D00, 0, 0, 0, ".\\a.txt", kFreeHandle,
                     false, 0},
        RegisterCase{"create_through_a_missing_folder", 0x3C00, 0, 0, 0, "NODIR\\NEW.TXT", 3, true,
                     0},
        RegisterCase{"create_over_a_folder", 0x3C00, 0, 0, 0, "FOLDER", 5, true, 0},
        RegisterCase{"erase_a_folder", 0x4100, 0, 0, 0, "folder", 5, true, 0},
        RegisterCase{"read_a_handle_opened_to_write", 0x3F00, kWriteHandle, 4, 0, nullptr, 5, true,
                     0},
        RegisterCase{"write_a_handle_opened_to_read", 0x4000, kReadHandle, 4, 0, nullptr, 5, true,
                     0},
        RegisterCase{"write_a_handle_never_opened", 0x4000, kFreeHandle, 4, 0, nullptr, 6, true, 0},
        // A failed seek leaves DX as it was; a good one puts the position's high word there.
        RegisterCase{"seek_a_handle_never_opened", 0x4200, kFreeHandle, 0, 0x1234, nullptr, 6, true,
                     0x1234},
        RegisterCase{"seek_by_method_3", 0x4203, kReadHandle, 0, 0x1234, nullptr, 1, true, 0x1234},
        RegisterCase{"seek_before_the_start", 0x4201, kReadHandle, 0xFFFF, 0xFFFF, nullptr, 5, true,
                     0xFFFF},
        RegisterCase{"seek_to_the_end", 0x4202, kReadHandle, 0, 0, nullptr, 6, false, 0},
        RegisterCase{"seek_past_64_kib", 0x4200, kReadHandle, 1, 2, nullptr, 2, false, 1}),
    [](const testing::TestParamInfo<RegisterCase>& info) { return std::string(info.param.what); });

// A seek that fails leaves the position where it was.
TEST_F(OpenFiles, AFailedSeekKeepsThePosition) {
  ASSERT_EQ(DosSeek(test.machine, kReadHandle, 0, 2).error, 0);
  EXPECT_EQ(DosSeek(test.machine, kReadHandle, 1, -3).error, 5);
  const DosResult read = DosRead(test.machine, kReadHandle, {kBufferSegment, 0}, 2);
  EXPECT_EQ(read.value, 2u);
  EXPECT_EQ(PeekByte(kBufferSegment, 0), 'c');
  EXPECT_EQ(PeekByte(kBufferSegment, 1), 'd');
}

// Function 09h writes up to the '$'; a string that has none ends with its
// segment instead of wrapping to the segment's start.
TEST(DosOutput, AStringEndsAtItsDollarOrItsSegmentsEnd) {
  struct Case {
    uint16_t offset;
    std::string bytes;
    const char* shows;
    int col;
  };
  for (const Case& c : {Case{0x0100, "ab$cd", "ab ", 2}, Case{0xFFFE, "xy", "xy ", 2}}) {
    TestMachine test;
    test.machine.video.cursor_col = 0;
    test.machine.video.cursor_row = 10;
    PokeByte(kBufferSegment, 0, 'z');  // where a wrap would go on
    CopyToMemory({kBufferSegment, c.offset},
                 std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    InterruptRegisters regs;
    regs.AX = 0x0900;
    regs.DS = kBufferSegment;
    regs.DX = c.offset;
    CallInterrupt(0x21, regs);
    EXPECT_EQ(ScreenText(test.machine, 1, 11, 3), c.shows) << c.bytes;
    EXPECT_EQ(test.machine.video.cursor_col, c.col) << c.bytes;
  }
}
}  // namespace
