/*
 * Draws the adapter's screen into a buffer of RGB bytes or of DAC register numbers, and works out
 * the blink and cursor phases from the time. The public functions pick RgbPixels or IndexPixels to
 * suit the image type; Rasterise then sizes the buffer and branches on the video mode. Text goes
 * through one template for both kinds of pixel, while graphics has an overload for each.
 * RasteriseTextRows redraws a band of rows inside an existing text frame, and falls back to the
 * whole frame when the image does not fit.
 */
#include "hosts/display/vga_rasteriser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pc/clock.h"
#include "hosts/display/dac_colour.h"
#include "pc/pc_facts.h"

namespace {

// Lengths of one phase, on or off, so a full blink takes 32 frames and a full cursor cycle 16.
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
  if (bytes.size() >= N) return bytes.first(N);
  storage.fill(0);
  std::copy(bytes.begin(), bytes.end(), storage.begin());
  // The result points into the caller's storage, which must outlive it.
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

// How a text frame's pixels are written: three bytes of colour, or the
// number of the DAC register.
struct RgbPixels {
  static constexpr int kBytes = 3;
  static uint32_t Colour(const VideoState& video, int attribute_colour) {
    // Two lookups: the attribute palette turns one of 16 colours into a DAC register, and the DAC
    // turns that into a colour.
    return PixelWord(DacColour(video, video.attribute_palette[attribute_colour]));
  }
  // Spills one byte into the next pixel, so pixels must be written from left to right.
  static void Put(uint8_t* out, uint32_t word) { std::memcpy(out, &word, 4); }
  // The frame's last pixel ends the buffer.
  static void PutLast(uint8_t* out, uint32_t word) { std::memcpy(out, &word, 3); }
};
struct IndexPixels {
  static constexpr int kBytes = 1;
  static uint32_t Colour(const VideoState& video, int attribute_colour) {
    // Stops at the register number, so a DAC change alone leaves an indexed frame valid.
    return video.attribute_palette[attribute_colour];
  }
  static void Put(uint8_t* out, uint32_t word) { *out = static_cast<uint8_t>(word); }
  static void PutLast(uint8_t* out, uint32_t word) { Put(out, word); }
};

// What drawing any one line of a text cell needs.
struct CellLine {
  // Points at the character's first scan line in the adapter's font, so the font must stay
  // unchanged while the row is drawn.
  const uint8_t* glyph;
  uint32_t on;      // foreground as shown: the background while blinked off
  uint32_t off;     // background
  uint32_t cursor;  // the cursor keeps the foreground
  bool ninth_repeats;
  bool with_cursor;
};

// Scan line by scan line, so the frame is written in memory order.
template <typename Pixels>
void DrawText(const RasterInput& input, int first_row, int end_row, uint8_t* frame) {
  const VideoState& video = input.video;
  std::array<uint8_t, kTextBytes> padding;
  const std::span<const uint8_t> cells = Padded(input.text, padding);
  std::array<uint32_t, 16> colours;
  for (int index = 0; index < 16; ++index) colours[index] = Pixels::Colour(video, index);
  // A start line below the end line hides the cursor.
  const bool cursor_shown = input.cursor_on && video.cursor_start <= video.cursor_end;
  const int stride = kTextFrameWidth * Pixels::kBytes;
  std::array<CellLine, kTextColumns> row_cells;
  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const size_t offset = static_cast<size_t>(row * kTextColumns + column) * 2;
      const uint8_t character = cells[offset];
      const uint8_t attribute = cells[offset + 1];
      const uint32_t foreground = colours[attribute & 0x0F];
      // The background has three bits because the attribute's top bit means blinking: 0x9E is
      // colour 14 on colour 1, blinking.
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
      // Counted from the top of the frame, not of the band, so a partial redraw lands in its own
      // place.
      uint8_t* out = frame + static_cast<size_t>(row * kTextCellHeight + line) * stride;
      const bool cursor_line = line >= video.cursor_start && line <= video.cursor_end;
      for (const CellLine& cell : row_cells) {
        unsigned bits = cell.glyph[line];
        uint32_t on = cell.on;
        // The cursor covers the glyph with a solid bar in the foreground colour, even while the
        // character itself is blinked off.
        if (cell.with_cursor && cursor_line) {
          bits = 0xFF;
          on = cell.cursor;
        }
        // Bit 7 is the leftmost dot. The mask picks one of the two colours whole: ~0 gives on, 0
        // gives off.
        for (int dot = 7; dot >= 0; --dot) {
          const uint32_t mask = Mask(bits >> dot);
          Pixels::Put(out, (on & mask) | (cell.off & ~mask));
          out += Pixels::kBytes;
        }
        // Mask looks at bit 0, the eighth dot, so a line-graphics glyph joins its right neighbour;
        // other characters get background here.
        const uint32_t mask = Mask(cell.ninth_repeats ? bits : 0);
        // The short store matters at the end of a line too: a fourth byte would spill into the
        // next line, which a redraw of a few rows may not draw again.
        Pixels::PutLast(out, (on & mask) | (cell.off & ~mask));
        out += Pixels::kBytes;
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
    // The second line of the pair is a copy of the finished first one.
    std::memcpy(line + stride, line, stride);
  }
}

// Mode 13h's bytes are DAC register numbers already.
void DrawGraphics(const RasterInput& input, IndexedImage& image) {
  std::array<uint8_t, kGraphicsBytes> padding;
  const std::span<const uint8_t> pixels = Padded(input.pixels, padding);
  const int stride = kGraphicsFrameWidth;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    uint8_t* line = image.index.data() + static_cast<size_t>(y) * 2 * stride;
    const uint8_t* source = pixels.data() + y * kGraphicsWidth;
    for (int x = 0; x < kGraphicsWidth; ++x) line[x * 2] = line[x * 2 + 1] = source[x];
    std::memcpy(line + stride, line, stride);
  }
}

uint8_t* FrameBytes(RgbImage& image) { return image.rgb.data(); }
uint8_t* FrameBytes(IndexedImage& image) { return image.index.data(); }
std::vector<uint8_t>& FrameStorage(RgbImage& image) { return image.rgb; }
std::vector<uint8_t>& FrameStorage(IndexedImage& image) { return image.index; }

template <typename Pixels, typename Image>
void Rasterise(const RasterInput& input, Image& image) {
  const bool graphics = input.video.mode == kGraphicsMode;
  image.width = graphics ? kGraphicsFrameWidth : kTextFrameWidth;
  image.height = graphics ? kGraphicsFrameHeight : kTextFrameHeight;
  // Old contents need no clearing, since the drawing below covers the frame; an image reused at
  // the same size keeps its memory.
  FrameStorage(image).resize(static_cast<size_t>(image.width) * image.height * Pixels::kBytes);
  if (graphics) {
    DrawGraphics(input, image);
  } else {
    DrawText<Pixels>(input, 0, kTextRows, FrameBytes(image));
  }
}

template <typename Pixels, typename Image>
void RasteriseRows(const RasterInput& input, int first_row, int end_row, Image& image) {
  // The test sees size, not content. Rows outside the band keep what the image held, so the caller
  // must pass the frame drawn before.
  const bool text_frame = image.width == kTextFrameWidth && image.height == kTextFrameHeight &&
                          FrameStorage(image).size() ==
                              static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight * Pixels::kBytes;
  if (input.video.mode == kGraphicsMode || !text_frame) {
    Rasterise<Pixels>(input, image);
    return;
  }
  // Clamping keeps the writes inside the buffer; a range that is empty or reversed draws nothing.
  DrawText<Pixels>(input, std::clamp(first_row, 0, kTextRows), std::clamp(end_row, 0, kTextRows),
                   FrameBytes(image));
}

}  // namespace

void RasteriseFrame(const RasterInput& input, RgbImage& image) { Rasterise<RgbPixels>(input, image); }
void RasteriseFrame(const RasterInput& input, IndexedImage& image) { Rasterise<IndexPixels>(input, image); }

void RasteriseTextRows(const RasterInput& input, int first_row, int end_row, RgbImage& image) {
  RasteriseRows<RgbPixels>(input, first_row, end_row, image);
}
void RasteriseTextRows(const RasterInput& input, int first_row, int end_row, IndexedImage& image) {
  RasteriseRows<IndexPixels>(input, first_row, end_row, image);
}

// Indexed by DAC register, to colour an IndexedImage. The attribute palette is not applied here
// because the indexes have already been through it.
DacPalette DacColours(const VideoState& video) {
  DacPalette colours;
  for (int index = 0; index < 256; ++index) colours[index] = DacColour(video, static_cast<uint8_t>(index));
  return colours;
}

RgbImage RasteriseFrame(const RasterInput& input) {
  RgbImage image;
  RasteriseFrame(input, image);
  return image;
}

// Even phases are visible: frame 20 is in blink phase 1, hidden, but in cursor phase 2, visible.
bool BlinkVisible(uint64_t time_us) { return FrameNumber(time_us) / kBlinkPhaseFrames % 2 == 0; }

bool CursorVisible(uint64_t time_us) { return FrameNumber(time_us) / kCursorPhaseFrames % 2 == 0; }

namespace {
uint64_t NextPhaseTurnUs(uint64_t time_us, uint64_t phase_frames) {
  // Rounds up to the start of the next phase, strictly after the given time: with 16 frames a
  // phase, frame 20 gives 32, and so does frame 16 itself.
  const uint64_t next_frame = (FrameNumber(time_us) / phase_frames + 1) * phase_frames;
  return next_frame * kFramePeriodUs;
}
}  // namespace

uint64_t NextBlinkTurnUs(uint64_t time_us) { return NextPhaseTurnUs(time_us, kBlinkPhaseFrames); }
uint64_t NextCursorTurnUs(uint64_t time_us) { return NextPhaseTurnUs(time_us, kCursorPhaseFrames); }

bool HasBlinkingCells(std::span<const uint8_t> text) {
  // Attributes are the odd bytes, so the walk starts at 1; empty text has no blinking cells.
  for (std::size_t at = 1; at < text.size(); at += 2) {
    if (text[at] & 0x80) return true;
  }
  return false;
}
