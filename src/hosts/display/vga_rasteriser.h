#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/display/dac_colour.h"
#include "pc/video_state.h"

// A frame as the VGA puts it on the monitor: 3 bytes (red, green, blue) a
// pixel, rows top first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// The same frame as the DAC register each pixel shows, one byte a pixel: what
// a change of the DAC alone leaves as it is.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> index;
};

// The 256 DAC registers as colours, for an indexed image.
using DacPalette = std::array<Rgb8, 256>;
DacPalette DacColours(const VideoState& video);

struct RasterInput {
  const VideoState& video;
  std::span<const uint8_t> text;    // text modes: 80x25 cells of character, attribute
  std::span<const uint8_t> pixels;  // mode 13h: 320x200 bytes, rows top first
  bool blink_on = true;             // blink phase: true shows blinking characters
  bool cursor_on = true;            // cursor blink phase
};

// Text modes: 720x400, cells 9 dots by 16 lines. Mode 13h: 640x400, every
// pixel doubled both ways.
constexpr int kTextCellWidth = 9;
constexpr int kTextCellHeight = 16;
constexpr int kTextFrameWidth = kTextColumns * kTextCellWidth;
constexpr int kTextFrameHeight = kTextRows * kTextCellHeight;
constexpr int kGraphicsFrameWidth = kGraphicsWidth * 2;
constexpr int kGraphicsFrameHeight = kGraphicsHeight * 2;

// Draws the frame the video state and memory show. Bytes missing from a
// short span read as 0. The forms taking an image reuse its storage.
RgbImage RasteriseFrame(const RasterInput& input);
void RasteriseFrame(const RasterInput& input, RgbImage& image);
void RasteriseFrame(const RasterInput& input, IndexedImage& image);
// Redraws only text rows [first_row, end_row) of an image that already holds
// a text frame, so a host can follow a few changed cells cheaply.
void RasteriseTextRows(const RasterInput& input, int first_row, int end_row, RgbImage& image);
void RasteriseTextRows(const RasterInput& input, int first_row, int end_row, IndexedImage& image);

// The VGA turns the character blink phase every 16 frames and the cursor's
// every 8, at 70 frames a second.
bool BlinkVisible(uint64_t time_us);
bool CursorVisible(uint64_t time_us);
// The first moment after time_us at which that phase turns.
uint64_t NextBlinkTurnUs(uint64_t time_us);
// Whether any of the 80x25 cells blinks, so that the phase matters at all.
bool HasBlinkingCells(std::span<const uint8_t> text);
uint64_t NextCursorTurnUs(uint64_t time_us);
