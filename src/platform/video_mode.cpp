/*
 * Resets the emulated adapter for a new video mode. SetVideoModeState stores the mode, clears the
 * memory that mode displays, then loads font, palette and cursor. Text colours pass through the
 * attribute palette to a DAC register, while mode 13h gets a DAC table of its own.
 */
#include "platform/video_mode.h"

#include <algorithm>

#include "platform/adapter_font.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {
constexpr uint8_t kEgaLow = 42, kEgaHigh = 21;

// The 64 colours of the EGA: bits 0-2 blue, green, red at two thirds,
// bits 3-5 the same at one third.
void LoadEgaColours(VideoState& video) {
  // Index 20 has bits 2 and 4 set, giving red 42, green 21, blue 0: the brown that stands sixth in
  // the text palette.
  for (int index = 0; index < 64; ++index) {
    const int red = ((index >> 2) & 1) * kEgaLow + ((index >> 5) & 1) * kEgaHigh;
    const int green = ((index >> 1) & 1) * kEgaLow + ((index >> 4) & 1) * kEgaHigh;
    const int blue = (index & 1) * kEgaLow + ((index >> 3) & 1) * kEgaHigh;
    video.dac[index * 3] = static_cast<uint8_t>(red);
    video.dac[index * 3 + 1] = static_cast<uint8_t>(green);
    video.dac[index * 3 + 2] = static_cast<uint8_t>(blue);
  }
}

constexpr std::array<uint8_t, 16> kTextAttributePalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};
static_assert(kTextAttributePalette.size() == 16);

// The order matters: mode 13h overwrites the EGA colours loaded just before, and its entries 248
// to 255 stay black from the initial fill.
void LoadDefaultPalette(VideoState& video, uint8_t mode) {
  video.dac.fill(0);
  video.attribute_palette = kTextAttributePalette;
  LoadEgaColours(video);
  if (mode == 0x13) {
    // 16 colours in attribute order, a grey ramp, then a colour cube.
    for (int i = 0; i < 16; ++i) {
      const int ega = kTextAttributePalette[i];
      std::array<uint8_t, 3> rgb{};
      const int red = ((ega >> 2) & 1) * kEgaLow + ((ega >> 5) & 1) * kEgaHigh;
      const int green = ((ega >> 1) & 1) * kEgaLow + ((ega >> 4) & 1) * kEgaHigh;
      const int blue = (ega & 1) * kEgaLow + ((ega >> 3) & 1) * kEgaHigh;
      rgb = {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
      std::copy(rgb.begin(), rgb.end(), video.dac.begin() + i * 3);
    }
    for (int i = 16; i < 32; ++i) {
      // Runs from 0 at entry 16 to 63 at entry 31, the full 6-bit range.
      const auto grey = static_cast<uint8_t>((i - 16) * 63 / 15);
      video.dac[i * 3] = video.dac[i * 3 + 1] = video.dac[i * 3 + 2] = grey;
    }
    // Six levels for each channel, blue changing fastest: entry 32 is black, 37 full blue, 38 the
    // first green step (12) and 247 white.
    for (int i = 32; i < 248; ++i) {
      const int cube = i - 32;
      video.dac[i * 3] = static_cast<uint8_t>((cube / 36) * 63 / 5);
      video.dac[i * 3 + 1] = static_cast<uint8_t>(((cube / 6) % 6) * 63 / 5);
      video.dac[i * 3 + 2] = static_cast<uint8_t>((cube % 6) * 63 / 5);
    }
  }
}

// Graphics memory is zeroed for its whole 64 KB segment; text memory gets blanks in attribute 07h
// over 32 KB, more than the one screen of 4000 bytes.
void ClearVideoMemory(Machine& machine, uint8_t mode) {
  auto& ram = *machine.memory;
  if (mode == 0x13) {
    std::fill_n(ram.begin() + LinearAddress(kGraphicsSegment, 0), 0x10000, 0);
    return;
  }
  const uint32_t base = LinearAddress(mode == 0x07 ? kMonoTextSegment : kColourTextSegment, 0);
  for (uint32_t at = 0; at < 0x8000; at += 2) {
    ram[base + at] = ' ';
    ram[base + at + 1] = 0x07;
  }
}
}  // namespace

uint16_t TextSegmentOf(const Machine& machine) {
  return machine.video.mode == 0x07 ? kMonoTextSegment : kColourTextSegment;
}

void SetVideoModeState(Machine& machine, uint8_t mode) {
  VideoState& video = machine.video;
  video.mode = mode;
  ClearVideoMemory(machine, mode);
  video.font = kAdapterFont;
  LoadDefaultPalette(video, mode);
  video.cursor_col = 0;
  video.cursor_row = 0;
  video.cursor_start = 13;
  video.cursor_end = 14;
  machine.dac_ports = {};
}
