#include "platform/hosts/vga_rasteriser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/clock.h"
#include "platform/hosts/dac_colour.h"
#include "platform/pc_facts.h"

namespace {

constexpr int kBlinkPhaseFrames = 16;
constexpr int kCursorPhaseFrames = 8;
// Line-graphics characters repeat their 8th dot into the 9th.
constexpr uint8_t kFirstLineGraphic = 0xC0;
constexpr uint8_t kLastLineGraphic = 0xDF;

// Colours are copied into the image as three bytes each.
static_assert(sizeof(Rgb8) == 3);

// The span itself when it is long enough, else a zero-padded copy of it.
template <size_t N>
std::span<const uint8_t> Padded(std::span<const uint8_t> bytes, std::array<uint8_t, N>& storage) {
  // The result may point into storage, which must then outlive it; storage is left unset when the
  // input is long enough. Longer input is cut to N bytes.
  if (bytes.size() >= N) return bytes.first(N);
  storage.fill(0);
  std::copy(bytes.begin(), bytes.end(), storage.begin());
  return storage;
}

uint64_t FrameNumber(uint64_t time_us) { return time_us / kFramePeriodUs; }

// A colour in the first three bytes of a word: one 4-byte store draws a
// pixel, and the next pixel's store covers the fourth byte.
uint32_t PixelWord(Rgb8 colour) {
  uint32_t word = 0;
  std::memcpy(&word, &colour, sizeof colour);
  return word;
}

// 0 or ~0 from a bit, to choose a colour without a branch.
inline uint32_t Mask(unsigned bit) { return 0u - (bit & 1u); }

// What drawing any one line of a text cell needs.
struct CellLine {
  const uint8_t* glyph;
  uint32_t on;      // foreground as shown: the background while blinked off
  uint32_t off;     // background
  uint32_t cursor;  // the cursor keeps the foreground
  bool ninth_repeats;
  bool with_cursor;
};

// Scan line by scan line, so the frame is written in memory order.
void DrawText(const RasterInput& input, int first_row, int end_row, RgbImage& image) {
  const VideoState& video = input.video;
  std::array<uint8_t, kTextBytes> padding;
  const std::span<const uint8_t> cells = Padded(input.text, padding);
  std::array<uint32_t, 16> colours;
  for (int index = 0; index < 16; ++index) {
    colours[index] = PixelWord(DacColour(video, video.attribute_palette[index]));
  }
  const bool cursor_shown = input.cursor_on && video.cursor_start <= video.cursor_end;
  const int stride = kTextFrameWidth * 3;
  std::array<CellLine, kTextColumns> row_cells;
  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const size_t offset = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t character = cells[offset];
      const uint8_t attribute = cells[offset + 1];
      const uint32_t foreground = colours[attribute & 0x0F];
      const uint32_t background = colours[(attribute >> 4) & 0x07];
      const bool blinked_off = (attribute & 0x80) && !input.blink_on;
      row_cells[column] = {&video.font[character * kTextCellHeight],
                           blinked_off ? background : foreground,
                           background,
                           foreground,
                           character >= kFirstLineGraphic && character <= kLastLineGraphic,
                           cursor_shown && row == video.cursor_row && column == video.cursor_col};
    }
    for (int line = 0; line < kTextCellHeight; ++line) {
      uint8_t* out = image.rgb.data() + static_cast<size_t>(row * kTextCellHeight + line) * stride;
      const bool cursor_line = line >= video.cursor_start && line <= video.cursor_end;
      for (const CellLine& cell : row_cells) {
        unsigned bits = cell.glyph[line];
        uint32_t on = cell.on;
        if (cell.with_cursor && cursor_line) {
          bits = 0xFF;
          on = cell.cursor;
        }
        for (int dot = 7; dot >= 0; --dot) {
          const uint32_t mask = Mask(bits >> dot);
          const uint32_t word = (on & mask) | (cell.off & ~mask);
          std::memcpy(out, &word, 4);
          out += 3;
        }
        const uint32_t mask = Mask(cell.ninth_repeats ? bits : 0);
        const uint32_t word = (on & mask) | (cell.off & ~mask);
        std::memcpy(out, &word, 3);  // the frame's last pixel ends the buffer
        out += 3;
      }
    }
  }
}

void DrawGraphics(const RasterInput& input, RgbImage& image) {
  std::array<uint8_t, kGraphicsBytes> padding;
  const std::span<const uint8_t> pixels = Padded(input.pixels, padding);
  // Each colour as the two screen pixels one memory byte becomes.
  std::array<std::array<Rgb8, 2>, 256> doubled;
  for (int index = 0; index < 256; ++index) {
    const Rgb8 colour = DacColour(input.video, static_cast<uint8_t>(index));
    doubled[index] = {colour, colour};
  }
  const int stride = kGraphicsFrameWidth * 3;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    uint8_t* line = image.rgb.data() + static_cast<size_t>(y) * 2 * stride;
    const uint8_t* source = pixels.data() + y * kGraphicsWidth;
    for (int x = 0; x < kGraphicsWidth; ++x) std::memcpy(line + x * 6, doubled[source[x]].data(), 6);
    std::memcpy(line + stride, line, stride);
  }
}

}  // namespace

void RasteriseFrame(const RasterInput& input, RgbImage& image) {
  const bool graphics = input.video.mode == kGraphicsMode;
  image.width = graphics ? kGraphicsFrameWidth : kTextFrameWidth;
  image.height = graphics ? kGraphicsFrameHeight : kTextFrameHeight;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  if (graphics) {
    DrawGraphics(input, image);
  } else {
    DrawText(input, 0, kTextRows, image);
  }
}

void RasteriseTextRows(const RasterInput& input, int first_row, int end_row, RgbImage& image) {
  const bool text_frame = image.width == kTextFrameWidth && image.height == kTextFrameHeight &&
                          image.rgb.size() == static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight * 3;
  if (input.video.mode == kGraphicsMode || !text_frame) {
    RasteriseFrame(input, image);
    return;
  }
  DrawText(input, std::clamp(first_row, 0, kTextRows), std::clamp(end_row, 0, kTextRows), image);
}

RgbImage RasteriseFrame(const RasterInput& input) {
  RgbImage image;
  RasteriseFrame(input, image);
  return image;
}

// Shown for frames 0 to 15, hidden for 16 to 31, and so on.
bool BlinkVisible(uint64_t time_us) { return FrameNumber(time_us) / kBlinkPhaseFrames % 2 == 0; }

bool CursorVisible(uint64_t time_us) { return FrameNumber(time_us) / kCursorPhaseFrames % 2 == 0; }

namespace {
uint64_t NextPhaseTurnUs(uint64_t time_us, uint64_t phase_frames) {
  // The start of the next phase, even right at a turn: with 16 frames to a phase, frame 16 and
  // frame 20 both give (1 + 1) * 16 = 32.
  const uint64_t next_frame = (FrameNumber(time_us) / phase_frames + 1) * phase_frames;
  return next_frame * kFramePeriodUs;
}
}  // namespace

uint64_t NextBlinkTurnUs(uint64_t time_us) { return NextPhaseTurnUs(time_us, kBlinkPhaseFrames); }
uint64_t NextCursorTurnUs(uint64_t time_us) { return NextPhaseTurnUs(time_us, kCursorPhaseFrames); }

bool HasBlinkingCells(std::span<const uint8_t> text) {
  // Attributes are the odd bytes; a last character without one is not looked at.
  for (std::size_t at = 1; at < text.size(); at += 2) {
    if (text[at] & 0x80) return true;
  }
  return false;
}
