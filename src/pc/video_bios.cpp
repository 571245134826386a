// Interrupt 10h: the video BIOS of a VGA (or, for tests, a CGA that answers
// none of the EGA and VGA probes), with the functions the program and its
// font loader call and the adapter probes it makes.
#include "pc/video_bios.h"

#include <algorithm>

#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_mode.h"

namespace {
void ScrollWholeScreenUp(Machine& machine) {
  auto& ram = *machine.memory;
  const uint32_t base = LinearAddress(TextSegmentOf(machine), 0);
  constexpr uint32_t kLastRowStart = kTextBytes - kTextBytesPerRow;
  std::copy_n(ram.begin() + base + kTextBytesPerRow, kLastRowStart, ram.begin() + base);
  const uint8_t attr = ram[base + kLastRowStart - 1];
  for (uint32_t at = kLastRowStart; at < kTextBytes; at += 2) {
    ram[base + at] = ' ';
    ram[base + at + 1] = attr;
  }
}

void SetDacBlock(Machine& machine, const InterruptRegisters& regs) {
  const uint32_t first = regs.BX & 0xFF;
  for (uint32_t i = 0; i < regs.CX && first + i < 256; ++i) {
    for (uint32_t component = 0; component < 3; ++component) {
      machine.video.dac[(first + i) * 3 + component] =
          PeekByte(regs.ES, static_cast<uint16_t>(regs.DX + i * 3 + component)) & 0x3F;
    }
  }
}

void LoadUserFont(Machine& machine, const InterruptRegisters& regs) {
  const uint32_t bytes_per_char = High(regs.BX);
  for (uint32_t i = 0; i < regs.CX && regs.DX + i < 256; ++i) {
    for (uint32_t row = 0; row < 16; ++row) {
      const uint8_t bits =
          row < bytes_per_char
              ? PeekByte(regs.ES, static_cast<uint16_t>(regs.BP + i * bytes_per_char + row))
              : 0;
      machine.video.font[(regs.DX + i) * 16 + row] = bits;
    }
  }
}

// The probes a program makes to tell a VGA or EGA from older adapters (a CGA
// leaves the registers alone). The program's first, 1C00h, answers on a VGA,
// so it asks no more; the alternate-select answers are a VGA's all the same.
void AnswerProbe(Machine& machine, InterruptRegisters& regs) {
  if (machine.adapter != AdapterKind::Vga) return;
  if (regs.AX == 0x1C00) {
    SetLow(regs.AX, 0x1C);
    regs.BX = 0x0040;  // state buffer size in 64-byte blocks
  } else if (High(regs.AX) == 0x12 && Low(regs.BX) == 0x32) {
    SetLow(regs.AX, 0x12);
  } else if (High(regs.AX) == 0x12 && Low(regs.BX) == 0x10) {
    regs.BX = 0x0003;  // colour, 256 KiB
    regs.CX = 0x0009;  // feature bits and switch settings
  }
}
}  // namespace

void TeletypeOutput(Machine& machine, uint8_t ch) {
  VideoState& video = machine.video;
  switch (ch) {
    case 7:
      return;
    case 8:
      if (video.cursor_col > 0) --video.cursor_col;
      return;
    case 10:
      if (video.cursor_row == 24) {
        ScrollWholeScreenUp(machine);
      } else {
        ++video.cursor_row;
      }
      return;
    case 13:
      video.cursor_col = 0;
      return;
    default:
      break;
  }
  const uint16_t offset = TextCellOffset(video.cursor_col, video.cursor_row);
  PokeByte(TextSegmentOf(machine), offset, ch);
  if (++video.cursor_col == kTextColumns) {
    video.cursor_col = 0;
    TeletypeOutput(machine, 10);
  }
}

void VideoBiosService(Machine& machine, InterruptRegisters& regs) {
  VideoState& video = machine.video;
  switch (High(regs.AX)) {
    case 0x00:
      SetVideoModeState(machine, Low(regs.AX) & 0x7F);
      break;
    case 0x01:
      video.cursor_start = High(regs.CX);
      video.cursor_end = Low(regs.CX);
      break;
    case 0x02:
      video.cursor_row = High(regs.DX);
      video.cursor_col = Low(regs.DX);
      break;
    case 0x0F:
      regs.AX = Word(video.mode == kGraphicsMode ? kGraphicsWidth / 8 : kTextColumns, video.mode);
      SetHigh(regs.BX, 0);
      break;
    case 0x10:
      if (Low(regs.AX) == 0x12) SetDacBlock(machine, regs);
      break;
    case 0x11:
      if (Low(regs.AX) == 0x00) LoadUserFont(machine, regs);
      break;
    case 0x12:
    case 0x1C:
      AnswerProbe(machine, regs);
      break;
    default:
      break;
  }
}
