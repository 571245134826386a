/*
 * Resets the emulated adapter for a new mode and gives views of the screen memory that mode shows.
 */
#include "pc/video_mode.h"

#include <algorithm>

#include "pc/adapter_font.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/vga_palettes.h"

namespace {
void ClearVideoMemory(Machine& machine, uint8_t mode) {
  auto& ram = *machine.memory;
  if (mode == kGraphicsMode) {
    // The whole 64 KiB segment is cleared, beyond the 64000 bytes shown.
    std::fill_n(ram.begin() + LinearAddress(kGraphicsSegment, 0), 0x10000, 0);
    return;
  }
  const uint32_t base = LinearAddress(mode == kMonoTextMode ? kMonoTextSegment : kColourTextSegment, 0);
  // Blank text is a space with attribute 07h, not zero bytes; 32 KiB are filled though the screen
  // shows 4000 bytes.
  for (uint32_t at = 0; at < 0x8000; at += 2) {
    ram[base + at] = ' ';
    ram[base + at + 1] = 0x07;
  }
}
}  // namespace

uint16_t TextSegmentOf(const Machine& machine) {
  return machine.video.mode == kMonoTextMode ? kMonoTextSegment : kColourTextSegment;
}

// The span looks into the machine's own memory, so later stores show through it.
std::span<const uint8_t> TextCells(const Machine& machine) {
  return std::span<const uint8_t>(*machine.memory).subspan(LinearAddress(TextSegmentOf(machine), 0), kTextBytes);
}

std::span<const uint8_t> GraphicsPixels(const Machine& machine) {
  return std::span<const uint8_t>(*machine.memory).subspan(LinearAddress(kGraphicsSegment, 0), kGraphicsBytes);
}

void SetVideoModeState(Machine& machine, uint8_t mode) {
  VideoState& video = machine.video;
  video.mode = mode;
  ClearVideoMemory(machine, mode);
  video.font = kAdapterFont;
  LoadModePalette(mode, video);
  video.cursor_col = 0;
  video.cursor_row = 0;
  video.cursor_start = 13;
  video.cursor_end = 14;
  // A DAC triple left half done does not carry over into the new mode.
  machine.dac_ports = {};
}
