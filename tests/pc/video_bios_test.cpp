// Interrupt 10h: registers in, registers and adapter state out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_mode.h"
#include "support/fake_host.h"

namespace {
constexpr uint16_t kTableSegment = 0x5000;

struct VideoCase {
  const char* what;
  uint8_t mode;  // set first
  AdapterKind adapter;
  uint16_t ax, bx, cx, dx;
  uint16_t out_ax, out_bx, out_cx, out_dx;
};

class VideoRegisters : public testing::TestWithParam<VideoCase> {};

TEST_P(VideoRegisters, AnswerAsTheBiosDoes) {
  const VideoCase& c = GetParam();
  TestMachine test;
  test.machine.adapter = c.adapter;
  InterruptRegisters set_mode;
  set_mode.AX = c.mode;
  CallInterrupt(0x10, set_mode);
  const VideoState before = test.machine.video;
  const std::vector<uint8_t> cells_before(TextCells(test.machine).begin(),
                                          TextCells(test.machine).end());
  InterruptRegisters regs;
  regs.AX = c.ax;
  regs.BX = c.bx;
  regs.CX = c.cx;
  regs.DX = c.dx;
  CallInterrupt(0x10, regs);
  EXPECT_EQ(regs.AX, c.out_ax);
  EXPECT_EQ(regs.BX, c.out_bx);
  EXPECT_EQ(regs.CX, c.out_cx);
  EXPECT_EQ(regs.DX, c.out_dx);
  // None of these changes what the adapter shows.
  EXPECT_EQ(test.machine.video.mode, before.mode);
  EXPECT_EQ(test.machine.video.dac, before.dac);
  EXPECT_EQ(test.machine.video.font, before.font);
  EXPECT_EQ(test.machine.video.cursor_col, before.cursor_col);
  EXPECT_EQ(test.machine.video.cursor_row, before.cursor_row);
  EXPECT_TRUE(std::ranges::equal(TextCells(test.machine), cells_before));
}

constexpr AdapterKind kVga = AdapterKind::Vga, kCga = AdapterKind::Cga;

INSTANTIATE_TEST_SUITE_P(
    Table, VideoRegisters,
    testing::Values(
        // 0Fh: columns in AH, the mode in AL, page 0 in BH.
        VideoCase{"mode_of_the_text_screen", 0x03, kVga, 0x0F00, 0x1234, 0, 0, 0x5003, 0x0034, 0,
                  0},
        VideoCase{"mode_of_the_monochrome_screen", 0x07, kVga, 0x0F00, 0xFF00, 0, 0, 0x5007, 0x0000,
                  0, 0},
        VideoCase{"mode_of_the_picture_screen", 0x13, kVga, 0x0F00, 0, 0, 0, 0x2813, 0, 0, 0},
        // Bit 7 of a mode set keeps video memory on a real BIOS; the mode is the same.
        VideoCase{"mode_set_with_bit_7", 0x83, kVga, 0x0F00, 0, 0, 0, 0x5003, 0, 0, 0},
        VideoCase{"state_buffer_size_of_a_vga", 0x03, kVga, 0x1C00, 0, 7, 0, 0x1C1C, 0x0040, 7, 0},
        VideoCase{"state_buffer_size_of_a_cga", 0x03, kCga, 0x1C00, 0, 7, 0, 0x1C00, 0, 7, 0},
        VideoCase{"state_saved_is_not_a_probe", 0x03, kVga, 0x1C01, 0, 7, 0, 0x1C01, 0, 7, 0},
        // The alternate-select probes, answered by a VGA only.
        VideoCase{"video_addressing_of_a_vga", 0x03, kVga, 0x1200, 0x0032, 0, 0, 0x1212, 0x0032, 0,
                  0},
        VideoCase{"video_addressing_of_a_cga", 0x03, kCga, 0x1200, 0x0032, 0, 0, 0x1200, 0x0032, 0,
                  0},
        VideoCase{"ega_information_of_a_vga", 0x03, kVga, 0x1200, 0x0010, 0xFFFF, 0, 0x1200, 0x0003,
                  0x0009, 0},
        VideoCase{"ega_information_of_a_cga", 0x03, kCga, 0x1200, 0x0010, 0xFFFF, 0, 0x1200, 0x0010,
                  0xFFFF, 0},
        VideoCase{"other_alternate_select", 0x03, kVga, 0x1200, 0x0020, 0, 0, 0x1200, 0x0020, 0, 0},
        // What this BIOS does not serve, as neither the program nor its
        // loader calls it, changes nothing.
        VideoCase{"cursor_read", 0x03, kVga, 0x0300, 0, 0x1111, 0x2222, 0x0300, 0, 0x1111, 0x2222},
        VideoCase{"teletype", 0x03, kVga, 0x0E41, 0x0007, 0, 0, 0x0E41, 0x0007, 0, 0},
        VideoCase{"one_dac_register", 0x03, kVga, 0x1010, 0x0001, 0x3F3F, 0x3F00, 0x1010, 0x0001,
                  0x3F3F, 0x3F00},
        VideoCase{"rom_font", 0x03, kVga, 0x1101, 0, 0, 0, 0x1101, 0, 0, 0}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.what); });

// 1012h and 1100h take blocks of DAC registers and glyphs from ES:DX and
// ES:BP; a block running past the last register or glyph stops there.
TEST(VideoBios, ADacBlockStopsAtTheLastRegister) {
  TestMachine test;
  for (uint16_t i = 0; i < 12; ++i) PokeByte(kTableSegment, i, static_cast<uint8_t>(0x40 + i));
  const auto before = test.machine.video.dac;
  InterruptRegisters regs;
  regs.AX = 0x1012;
  regs.BX = 0x00FE;
  regs.CX = 4;
  regs.ES = kTableSegment;
  regs.DX = 0;
  CallInterrupt(0x10, regs);
  const auto& dac = test.machine.video.dac;
  for (uint16_t i = 0; i < 6; ++i) EXPECT_EQ(dac[254 * 3 + i], (0x40 + i) & 0x3F) << i;
  EXPECT_TRUE(std::equal(dac.begin(), dac.begin() + 254 * 3, before.begin()))
      << "no wrap to register 0";
}

TEST(VideoBios, AFontBlockStopsAtTheLastGlyph) {
  TestMachine test;
  for (uint16_t i = 0; i < 4 * 16; ++i)
    PokeByte(kTableSegment, static_cast<uint16_t>(0x100 + i), static_cast<uint8_t>(i + 1));
  const auto before = test.machine.video.font;
  InterruptRegisters regs;
  regs.AX = 0x1100;
  regs.BX = 0x1000;
  regs.CX = 4;
  regs.DX = 254;
  regs.ES = kTableSegment;
  regs.BP = 0x100;
  CallInterrupt(0x10, regs);
  const auto& font = test.machine.video.font;
  for (uint16_t i = 0; i < 2 * 16; ++i) EXPECT_EQ(font[254 * 16 + i], i + 1) << i;
  EXPECT_TRUE(std::equal(font.begin(), font.begin() + 254 * 16, before.begin()))
      << "no wrap to glyph 0";
}
}  // namespace
