/*
 * Checks how text and mode 13h memory become pixels, in RGB and as DAC register numbers, and when
 * blinking cells and the cursor are visible. Small builders set up the video state and the screen
 * memory, a rasteriser call turns them into an image, and the result is compared either with a
 * golden picture or pixel by pixel. Fonts that are all set or all clear isolate colour,
 * ninth-column and cursor rules from the shapes of glyphs. The indexed and RGB forms are held
 * against each other, and partial redraws against whole frames. Timing checks use plain
 * microsecond counts, so no test waits on a clock.
 */
#include "hosts/display/vga_rasteriser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "golden_image.h"
#include "pc/adapter_font.h"
#include "pc/clock.h"
#include "pc/vga_palettes.h"
#include "program/resources/text_font.h"

namespace {

using Font = std::array<uint8_t, 4096>;
using Rgb = std::array<uint8_t, 3>;

// Text memory as the rasteriser takes it: row by row, a character byte followed by its attribute
// byte. It starts as zeros, which is character 0 in black on black. Put checks no bounds, so
// callers must stay within 80 columns and 25 rows; column 7 of row 3 lands at byte (3 * 80 + 7) *
// 2 = 494.
struct TextScreen {
  std::vector<uint8_t> cells = std::vector<uint8_t>(kTextBytes, 0);
  void Put(int column, int row, uint8_t character, uint8_t attribute) {
    const size_t at = static_cast<size_t>(row * kTextColumns + column) * 2;
    cells[at] = character;
    cells[at + 1] = attribute;
  }
  // The column simply counts on, so text running past the right edge would continue on the next
  // row. The cast keeps codes above 127 correct where char is signed.
  void Write(int column, int row, const std::string& text, uint8_t attribute) {
    for (char c : text) Put(column++, row, static_cast<uint8_t>(c), attribute);
  }
};

// A mode 03h state with the default palette, the given font and no cursor. The mode is set first
// because the palette is loaded for it.
VideoState TextVideo(const Font& font) {
  VideoState video;
  video.mode = 0x03;
  LoadModePalette(video.mode, video);
  video.font = font;
  video.cursor_start = 14;
  video.cursor_end = 13;  // hidden
  return video;
}

// With each glyph bit set, the eight glyph dots of a cell show its foreground, which leaves the
// ninth column as the only place where the character code matters.
Font SolidFont() {
  Font font;
  font.fill(0xFF);
  return font;
}

// Three bytes a pixel, row by row, with no bounds check: in a frame 720 wide, x 1 and y 2 start at
// byte (2 * 720 + 1) * 3 = 4323.
Rgb PixelAt(const RgbImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

Rgb CellPixel(const RgbImage& image, int column, int row, int dot, int line) {
  return PixelAt(image, column * kTextCellWidth + dot, row * kTextCellHeight + line);
}

RgbImage Rasterise(const VideoState& video, const TextScreen& screen, bool blink_on = true,
                   bool cursor_on = false) {
  return RasteriseFrame({video, screen.cells, {}, blink_on, cursor_on});
}

// The 16 text colours as a VGA shows them after a mode 03h set.
constexpr std::array<Rgb, 16> kVgaTextColours = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
    {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
// The background of the many attributes here whose high digit is 1, such as 0x1E and 0x1F.
constexpr Rgb kBlue = {0, 0, 170};

// Gives a single digit, for the low four bits only: 10 becomes "A".
std::string Hex(int value) {
  const char* digits = "0123456789ABCDEF";
  return std::string(1, digits[value & 15]);
}

// Every code in isolated cells (dark background between them) and in a
// run of touching cells on blue, so joins through the 9th column show; below,
// frames of each line style and the spinner.
TextScreen FontSheet() {
  TextScreen screen;
  screen.Write(1, 0, "  ", 0x07);
  for (int low = 0; low < 16; ++low) {
    screen.Write(4 + low * 2, 0, Hex(low), 0x0E);
    screen.Write(40 + low, 0, Hex(low), 0x0E);
  }
  for (int high = 0; high < 16; ++high) {
    screen.Write(1, 1 + high, Hex(high) + "x", 0x0E);
    for (int low = 0; low < 16; ++low) {
      // Code 0x41 lands in row 5, at column 6 of the spaced block and column 41 of the touching
      // one.
      const auto code = static_cast<uint8_t>(high * 16 + low);
      screen.Put(4 + low * 2, 1 + high, code, 0x0F);
      screen.Put(40 + low, 1 + high, code, 0x1F);
    }
  }
  // Each row lists top left, horizontal, top right, vertical, bottom left, bottom right, then the
  // left and right tees; the drawing loop below relies on that order.
  const std::array<std::array<uint8_t, 8>, 4> frames = {{
      {218, 196, 191, 179, 192, 217, 195, 180},
      {201, 205, 187, 186, 200, 188, 204, 185},
      {213, 205, 184, 179, 212, 190, 198, 181},
      {214, 196, 183, 186, 211, 189, 199, 182},
  }};
  for (size_t style = 0; style < frames.size(); ++style) {
    const auto& f = frames[style];
    // Frames are ten columns wide and twelve apart, so the fourth ends in column 47, clear of the
    // spinner. Seven rows from 18 end exactly on the last row, 24.
    const int left = 2 + static_cast<int>(style) * 12;
    const int top = 18;
    screen.Put(left, top, f[0], 0x1E);
    for (int x = 1; x < 9; ++x) screen.Put(left + x, top, f[1], 0x1E);
    screen.Put(left + 9, top, f[2], 0x1E);
    for (int y = 1; y < 6; ++y) {
      // The middle row turns into a divider: tees at both ends and the horizontal line between
      // them.
      const uint8_t side = y == 3 ? f[6] : f[3];
      const uint8_t other = y == 3 ? f[7] : f[3];
      screen.Put(left, top + y, side, 0x1E);
      for (int x = 1; x < 9; ++x) screen.Put(left + x, top + y, y == 3 ? f[1] : ' ', 0x1E);
      screen.Put(left + 9, top + y, other, 0x1E);
    }
    screen.Put(left, top + 6, f[4], 0x1E);
    for (int x = 1; x < 9; ++x) screen.Put(left + x, top + 6, f[1], 0x1E);
    screen.Put(left + 9, top + 6, f[5], 0x1E);
  }
  // Codes 150 to 163 run forwards in one row and backwards in the other, with an empty column
  // after each so that neighbours do not touch.
  for (int step = 0; step < 14; ++step) {
    screen.Put(52 + step * 2, 19, static_cast<uint8_t>(150 + step), 0x3F);
    screen.Put(52 + step * 2, 21, static_cast<uint8_t>(163 - step), 0x3F);
  }
  // The spaces matter to the compiler too: a hex escape takes in as many hex digits as follow it,
  // and a space ends it.
  screen.Write(50, 23, "Abc \x07 \x0E \xFE", 0x0F);
  return screen;
}

TEST(VgaRasteriser, AdapterFontSheetMatchesGolden) {
  EXPECT_TRUE(MatchesGolden(Rasterise(TextVideo(kAdapterFont), FontSheet()), "vga_adapter_font"));
}

TEST(VgaRasteriser, TextFontSheetMatchesGolden) {
  EXPECT_TRUE(MatchesGolden(Rasterise(TextVideo(TextFont), FontSheet()), "vga_text_font"));
}

// Rows 0-7 backgrounds 0-7, rows 8-15 the same with the blink bit; each row
// all 16 foregrounds.
TextScreen ColourSheet() {
  TextScreen screen;
  for (int row = 0; row < 16; ++row) {
    // Bits 4 to 6 hold the background and bit 7 the blink flag: row 9 gives 0x90, and with
    // foreground 14 the attribute is 0x9E.
    const int attribute_high = ((row & 7) << 4) | (row >= 8 ? 0x80 : 0);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attribute = static_cast<uint8_t>(attribute_high | foreground);
      // Sixteen groups of five columns fill the 80 columns exactly.
      const int column = foreground * 5;
      screen.Put(column, row, 'A', attribute);
      // Code 219 is among those that repeat their last dot into the ninth column, so the pair
      // forms an unbroken bar, while the letters beside it keep a background gap.
      screen.Put(column + 1, row, 219, attribute);
      screen.Put(column + 2, row, 219, attribute);
      screen.Put(column + 3, row, 'g', attribute);
      screen.Put(column + 4, row, ' ', attribute);
    }
  }
  return screen;
}

TEST(VgaRasteriser, ColoursAndBlinkMatchGoldensInBothPhases) {
  const VideoState video = TextVideo(kAdapterFont);
  EXPECT_TRUE(MatchesGolden(Rasterise(video, ColourSheet(), true), "vga_colours_blink_on"));
  EXPECT_TRUE(MatchesGolden(Rasterise(video, ColourSheet(), false), "vga_colours_blink_off"));
}

TEST(VgaRasteriser, TextColoursAreTheVgaDefaultsForeAndBack) {
  const VideoState video = TextVideo(SolidFont());
  TextScreen screen;
  for (int colour = 0; colour < 16; ++colour) {
    screen.Put(colour, 0, 'A', static_cast<uint8_t>(colour));           // solid glyph: foreground
    // The background has three bits, as bit 7 means blinking, so colours 8 to 15 repeat 0 to 7 in
    // this row.
    screen.Put(colour, 1, 0, static_cast<uint8_t>((colour & 7) << 4));  // then a blank glyph
  }
  VideoState blank_zero = video;
  // The first 16 bytes of the font are glyph 0. Clearing them lets the second row show pure
  // background while 'A' stays solid.
  std::fill_n(blank_zero.font.begin(), kTextCellHeight, 0);
  const RgbImage image = Rasterise(blank_zero, screen);
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE("colour " + std::to_string(colour));
    EXPECT_EQ(CellPixel(image, colour, 0, 4, 8), kVgaTextColours[colour]);
    EXPECT_EQ(CellPixel(image, colour, 1, 4, 8), kVgaTextColours[colour & 7]);
  }
}

TEST(VgaRasteriser, DacValuesWidenToEightBitsRounded) {
  struct Case {
    uint8_t six_bit;
    uint8_t eight_bit;
  };
  // The scale is 255 / 63 with rounding: 32 gives 129.5 and so 130, where cutting off the fraction
  // would give 129.
  const std::array<Case, 6> cases = {{{0, 0}, {1, 4}, {21, 85}, {32, 130}, {42, 170}, {63, 255}}};
  for (const Case& c : cases) {
    VideoState video = TextVideo(SolidFont());
    // Colour 1 reaches the DAC through the attribute palette, so the register is looked up and not
    // assumed to be 1. Green and blue are held at opposite ends so that mixed-up channels would be
    // noticed.
    video.dac[video.attribute_palette[1] * 3] = c.six_bit;
    video.dac[video.attribute_palette[1] * 3 + 1] = 0;
    video.dac[video.attribute_palette[1] * 3 + 2] = 63;
    TextScreen screen;
    screen.Put(0, 0, 'A', 0x01);
    const Rgb expected = {c.eight_bit, 0, 255};
    EXPECT_EQ(CellPixel(Rasterise(video, screen), 0, 0, 0, 0), expected) << int(c.six_bit);
  }
}

TEST(VgaRasteriser, AttributePaletteChoosesTheDacRegister) {
  VideoState video = TextVideo(SolidFont());
  // Register 200 lies far outside the 16 text colours; using attribute 3 directly as a register
  // number would miss the values stored there.
  video.attribute_palette[3] = 200;
  video.dac[200 * 3] = 63;
  video.dac[200 * 3 + 1] = 42;
  video.dac[200 * 3 + 2] = 21;
  TextScreen screen;
  screen.Put(0, 0, 'A', 0x03);
  const Rgb expected = {255, 170, 85};
  EXPECT_EQ(CellPixel(Rasterise(video, screen), 0, 0, 3, 3), expected);
}

TEST(VgaRasteriser, BlinkingCellsShowTheirBackgroundInTheOffPhase) {
  const VideoState video = TextVideo(SolidFont());
  TextScreen screen;
  // The attribute splits into 0x80 for blinking, 0x10 for the blue background and 0x0E for yellow.
  screen.Put(0, 0, 'A', 0x9E);  // blinking yellow on blue
  screen.Put(1, 0, 'A', 0x1E);  // steady yellow on blue
  const RgbImage on = Rasterise(video, screen, true);
  const RgbImage off = Rasterise(video, screen, false);
  for (int line = 0; line < kTextCellHeight; ++line) {
    // The ninth dot is left out: 'A' does not repeat into it, so it shows the background in both
    // phases.
    for (int dot = 0; dot < 8; ++dot) {
      ASSERT_EQ(CellPixel(on, 0, 0, dot, line), kVgaTextColours[14]);
      ASSERT_EQ(CellPixel(off, 0, 0, dot, line), kBlue);
      ASSERT_EQ(CellPixel(off, 1, 0, dot, line), kVgaTextColours[14]);
    }
  }
}

TEST(VgaRasteriser, NinthColumnRepeatsOnlyForLineGraphics) {
  struct Case {
    uint8_t code;
    bool repeats;
  };
  // The repeating range is 0xC0 to 0xDF, and the table tests both of its ends together with the
  // codes just outside, 0xBF and 0xE0.
  const std::array<Case, 7> cases = {
      {{0x41, false}, {0xBF, false}, {0xC0, true}, {0xC4, true}, {0xCD, true}, {0xDF, true}, {0xE0, false}}};
  const VideoState video = TextVideo(SolidFont());
  TextScreen screen;
  for (size_t i = 0; i < cases.size(); ++i) screen.Put(static_cast<int>(i), 0, cases[i].code, 0x1F);
  const RgbImage image = Rasterise(video, screen);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("code " + std::to_string(cases[i].code));
    for (int line = 0; line < kTextCellHeight; ++line) {
      // Dot 7 is lit for all of these codes, so a dark dot 8 can come only from the code being
      // outside the range, not from the glyph.
      EXPECT_EQ(CellPixel(image, static_cast<int>(i), 0, 7, line), kWhite);
      EXPECT_EQ(CellPixel(image, static_cast<int>(i), 0, 8, line), cases[i].repeats ? kWhite : kBlue);
    }
  }
}

TEST(VgaRasteriser, NinthColumnRuleMatchesGolden) {
  // Solid glyphs side by side: line graphics merge into one bar, the others
  // stay separate by their 9th column.
  const VideoState video = TextVideo(SolidFont());
  TextScreen screen;
  for (int code = 0xB0; code < 0xF0; ++code) {
    // Sixteen pairs to a row, four columns apart, on every second row. Code 0xC4 has index 20 and
    // goes to column 8 + 4 * 4 = 24, row 2 + 1 * 2 = 4. The halves of a pair differ in foreground,
    // so the place where they meet stays visible.
    const int index = code - 0xB0;
    screen.Put(8 + index % 16 * 4, 2 + index / 16 * 2, static_cast<uint8_t>(code), 0x1F);
    screen.Put(9 + index % 16 * 4, 2 + index / 16 * 2, static_cast<uint8_t>(code), 0x1E);
  }
  EXPECT_TRUE(MatchesGolden(Rasterise(video, screen), "vga_ninth_column"));
}

TEST(VgaRasteriser, TextFont205IsOneBarThreeLinesHigh) {
  const VideoState video = TextVideo(TextFont);
  TextScreen screen;
  for (int column = 10; column < 20; ++column) screen.Put(column, 5, 205, 0x0E);
  const RgbImage image = Rasterise(video, screen);
  // Walks through every x of the ten cells, 90 to 179, ninth columns included, so a gap between
  // two cells would fail.
  for (int x = 10 * kTextCellWidth; x < 20 * kTextCellWidth; ++x) {
    for (int line = 0; line < kTextCellHeight; ++line) {
      const bool in_bar = line >= 6 && line <= 8;
      ASSERT_EQ(PixelAt(image, x, 5 * kTextCellHeight + line), in_bar ? kVgaTextColours[14] : kBlack)
          << "x " << x << " line " << line;
    }
  }
}

TEST(VgaRasteriser, CursorCoversItsScanLinesInTheForegroundColour) {
  struct Case {
    uint8_t start, end;
    bool cursor_on;
    int first_line, last_line;  // first > last: no cursor
  };
  const std::array<Case, 6> cases = {{
      {13, 14, true, 13, 14},
      {13, 14, false, 1, 0},
      {14, 13, true, 1, 0},
      {0, 15, true, 0, 15},
      {6, 6, true, 6, 6},
      {12, 31, true, 12, 15},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE("cursor " + std::to_string(c.start) + "-" + std::to_string(c.end));
    // An empty font draws no dots, so foreground colour in the cell can come only from the cursor.
    VideoState video = TextVideo(Font{});
    video.cursor_col = 7;
    video.cursor_row = 3;
    video.cursor_start = c.start;
    video.cursor_end = c.end;
    TextScreen screen;
    screen.Put(7, 3, 'x', 0x1C);
    // The neighbour has the same attribute and must stay blue, which shows that the cursor keeps
    // to its own cell.
    screen.Put(8, 3, 'x', 0x1C);
    const RgbImage image = Rasterise(video, screen, true, c.cursor_on);
    for (int line = 0; line < kTextCellHeight; ++line) {
      const bool covered = line >= c.first_line && line <= c.last_line;
      for (int dot = 0; dot < 8; ++dot) {
        ASSERT_EQ(CellPixel(image, 7, 3, dot, line), covered ? kVgaTextColours[12] : kBlue) << line;
        ASSERT_EQ(CellPixel(image, 8, 3, dot, line), kBlue);
      }
      // The cursor covers the eight glyph dots only; the ninth column keeps the background even on
      // its lines.
      ASSERT_EQ(CellPixel(image, 7, 3, 8, line), kBlue);
    }
  }
}

TEST(VgaRasteriser, TextFrameIs720By400AndShortMemoryReadsAsZero) {
  const VideoState video = TextVideo(SolidFont());
  // Four bytes stand in for the whole text memory. The rasteriser has to take the missing cells as
  // zeros and not read past the end.
  const std::vector<uint8_t> two_cells = {'A', 0x0F, 'A', 0x0F};
  const RgbImage image = RasteriseFrame({video, two_cells, {}, true, false});
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.rgb.size(), 720u * 400 * 3);
  EXPECT_EQ(CellPixel(image, 1, 0, 0, 0), kWhite);
  EXPECT_EQ(CellPixel(image, 2, 0, 0, 0), kBlack);  // attribute 0: black on black
  EXPECT_EQ(CellPixel(image, 79, 24, 0, 0), kBlack);
}

VideoState GraphicsVideo() {
  VideoState video;
  video.mode = 0x13;
  LoadModePalette(video.mode, video);
  return video;
}

TEST(VgaRasteriser, Mode13hGradientMatchesGolden) {
  std::vector<uint8_t> pixels(kGraphicsBytes);
  for (int y = 0; y < kGraphicsHeight; ++y) {
    // The sum wraps at 256, so the gradient runs through all the DAC registers; the last pixel is
    // 319 + 199 = 518, which becomes 6.
    for (int x = 0; x < kGraphicsWidth; ++x) pixels[y * kGraphicsWidth + x] = static_cast<uint8_t>(x + y);
  }
  const VideoState video = GraphicsVideo();
  EXPECT_TRUE(MatchesGolden(RasteriseFrame({video, {}, pixels, true, true}), "vga_mode13h_gradient"));
}

TEST(VgaRasteriser, Mode13hPixelsAreDoubledBothWaysThroughTheDac) {
  VideoState video = GraphicsVideo();
  video.dac[7 * 3] = 63;
  video.dac[7 * 3 + 1] = 0;
  video.dac[7 * 3 + 2] = 32;
  std::vector<uint8_t> pixels(kGraphicsBytes, 0);
  struct Point {
    int x, y;
  };
  // Three corners and one inner point: a wrong row length or an offset by one would move at least
  // one of them.
  const std::array<Point, 4> points = {{{0, 0}, {319, 0}, {0, 199}, {123, 45}}};
  for (const Point& p : points) pixels[p.y * kGraphicsWidth + p.x] = 7;
  const RgbImage image = RasteriseFrame({video, {}, pixels, true, true});
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const Rgb colour = {255, 0, 130};
  for (const Point& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(PixelAt(image, p.x * 2 + dx, p.y * 2 + dy), colour);
    }
  }
  // Pixel 123,45 covers x 246 to 247 and y 90 to 91. The next pixel to the right and the one below
  // must already show register 0, so doubling does not spread further.
  EXPECT_EQ(PixelAt(image, 123 * 2 + 2, 45 * 2), kBlack);
  EXPECT_EQ(PixelAt(image, 123 * 2, 45 * 2 + 2), kBlack);
}

// An indexed frame shown through the DAC, as the window shows it.
std::vector<uint8_t> InDacColours(const IndexedImage& image, const VideoState& video) {
  // The indexes are DAC register numbers, with the attribute palette already applied, so they
  // select colours here without another mapping.
  const DacPalette colours = DacColours(video);
  std::vector<uint8_t> rgb;
  rgb.reserve(image.index.size() * 3);
  for (const uint8_t index : image.index) {
    rgb.insert(rgb.end(), {colours[index].red, colours[index].green, colours[index].blue});
  }
  return rgb;
}

TEST(VgaRasteriser, AnIndexedFrameThroughTheDacIsTheColourFrame) {
  VideoState remapped = TextVideo(kAdapterFont);
  // Moves two colours to other registers; a frame holding plain attribute colours instead of
  // register numbers would then come out wrong.
  remapped.attribute_palette[1] = 0x3F;
  remapped.attribute_palette[14] = 0x05;
  VideoState with_cursor = TextVideo(TextFont);
  // Places the cursor on the first spinner cell of the font sheet, where it overlies a real glyph.
  with_cursor.cursor_row = 19;
  with_cursor.cursor_col = 52;
  with_cursor.cursor_start = 2;
  with_cursor.cursor_end = 15;
  std::vector<uint8_t> gradient(kGraphicsBytes);
  for (size_t at = 0; at < gradient.size(); ++at) gradient[at] = static_cast<uint8_t>(at * 7 + at / 320);
  const TextScreen fonts = FontSheet(), colours = ColourSheet();
  const std::vector<uint8_t> two_cells = {'A', 0x0F, 'B', 0x9E};
  const VideoState adapter = TextVideo(kAdapterFont), graphics = GraphicsVideo();
  struct Case {
    const char* what;
    RasterInput input;
  };
  const std::array<Case, 7> cases = {{
      {"font sheet, line graphics", {adapter, fonts.cells, {}, true, false}},
      {"colours, blink on", {adapter, colours.cells, {}, true, false}},
      {"colours, blink off", {adapter, colours.cells, {}, false, false}},
      {"remapped attribute palette", {remapped, colours.cells, {}, true, false}},
      {"cursor shown", {with_cursor, fonts.cells, {}, true, true}},
      {"short text memory", {adapter, two_cells, {}, false, false}},
      {"mode 13h", {graphics, {}, gradient, true, true}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndexedImage indexed;
    // The two overloads draw the same input, one into register numbers and one into colours, and
    // neither result is made from the other in this test.
    RasteriseFrame(c.input, indexed);
    const RgbImage rgb = RasteriseFrame(c.input);
    ASSERT_EQ(indexed.width, rgb.width);
    ASSERT_EQ(indexed.height, rgb.height);
    EXPECT_TRUE(InDacColours(indexed, c.input.video) == rgb.rgb);

    // A step of a fade: the DAC alone changes, the registers drawn stay,
    // and they show what drawing everything again would.
    VideoState faded = c.input.video;
    for (size_t at = 0; at < faded.dac.size(); ++at) {
      // Values stay within six bits: 63 becomes 39, plus 0 for red, 1 for green or 2 for blue. The
      // small tint makes the fade differ between channels.
      faded.dac[at] = static_cast<uint8_t>(faded.dac[at] * 5 / 8 + at % 3);
    }
    const RasterInput faded_input{faded, c.input.text, c.input.pixels, c.input.blink_on, c.input.cursor_on};
    IndexedImage faded_indexed;
    RasteriseFrame(faded_input, faded_indexed);
    EXPECT_TRUE(faded_indexed.index == indexed.index);
    // Uses the frame drawn before the fade with the faded DAC, which is what lets a fade be shown
    // without drawing again.
    EXPECT_TRUE(InDacColours(indexed, faded) == RasteriseFrame(faded_input).rgb);
  }
}

TEST(VgaRasteriser, IndexedRowsRedrawnAreTheWholeIndexedFrame) {
  const VideoState video = TextVideo(kAdapterFont);
  IndexedImage image;
  // Starting from a different sheet means that a row left out by the redraw below would still hold
  // old pixels and fail the comparison.
  RasteriseFrame({video, ColourSheet().cells, {}, true, false}, image);
  const TextScreen fonts = FontSheet();
  const RasterInput input{video, fonts.cells, {}, true, false};
  // The calls start at rows 0, 7, 14 and 21, and the last asks up to 28, so a range reaching past
  // the 25 rows must be tolerated.
  for (int row = 0; row < kTextRows; row += 7) RasteriseTextRows(input, row, row + 7, image);
  IndexedImage whole;
  RasteriseFrame(input, whole);
  EXPECT_TRUE(image.index == whole.index);
}

// Rows asked of a frame that is no text frame of that kind (none drawn yet,
// a picture's, one of the wrong size) or in mode 13h: the whole frame is
// drawn, as RasteriseFrame draws it; short picture memory reads as zero.
TEST(VgaRasteriser, RowsAskedOfAnotherFrameDrawTheWholeFrame) {
  const VideoState text = TextVideo(kAdapterFont), graphics = GraphicsVideo();
  const TextScreen fonts = FontSheet();
  const std::vector<uint8_t> few_pixels = {1, 2, 3, 200};
  const RasterInput text_input{text, fonts.cells, {}, true, false};
  const RasterInput graphics_input{graphics, {}, few_pixels, true, false};
  IndexedImage picture;
  RasteriseFrame(graphics_input, picture);
  // The dimensions are right but only ten indexes are there, so checking width and height alone
  // would not be enough before drawing rows in place.
  const IndexedImage wrong_size{kTextFrameWidth, kTextFrameHeight, std::vector<uint8_t>(10)};
  // Here the number of indexes fits the frame's own size, and only the height gives it away.
  const IndexedImage half_height{kTextFrameWidth, kTextFrameHeight / 2,
                                 std::vector<uint8_t>(static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight / 2)};
  struct Case {
    const char* what;
    RasterInput input;
    IndexedImage before;  // in colour: as large, three bytes a pixel
  };
  const std::array<Case, 5> cases = {{
      {"no frame yet", text_input, {}},
      {"a picture's frame", text_input, picture},
      {"a frame of half the height", text_input, half_height},
      {"the wrong number of pixels", text_input, wrong_size},
      {"mode 13h", graphics_input, {}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndexedImage rows = c.before;
    // One row is asked for, yet the whole frame is expected, since the rest of the old contents
    // cannot be kept.
    RasteriseTextRows(c.input, 3, 4, rows);
    IndexedImage whole;
    RasteriseFrame(c.input, whole);
    EXPECT_EQ(rows.width, whole.width);
    EXPECT_EQ(rows.height, whole.height);
    EXPECT_TRUE(rows.index == whole.index);
    // Repeats the case for the RGB overload with a buffer that is unsuitable in the same way: same
    // dimensions, three bytes for each index.
    RgbImage rgb_rows{c.before.width, c.before.height, std::vector<uint8_t>(c.before.index.size() * 3)};
    RasteriseTextRows(c.input, 3, 4, rgb_rows);
    EXPECT_TRUE(rgb_rows.rgb == RasteriseFrame(c.input).rgb);
  }
  // The picture: its first pixels as given, doubled, and register 0 after.
  ASSERT_EQ(picture.width, kGraphicsFrameWidth);
  const std::vector<uint8_t> first_row(picture.index.begin(), picture.index.begin() + 10);
  EXPECT_EQ(first_row, (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 200, 200, 0, 0}));
  // The second line repeats the first: position 7 belongs to source pixel 3, whose value is 200.
  EXPECT_EQ(picture.index[static_cast<size_t>(kGraphicsFrameWidth) + 7], 200);
  EXPECT_EQ(picture.index.back(), 0);
}

// Where frame f starts.
uint64_t FrameStartUs(uint64_t frame) { return frame * kFramePeriodUs; }

TEST(VgaRasteriser, BlinkTurnsEvery16FramesAndTheCursorEvery8) {
  struct Case {
    uint64_t time_us;
    bool blink, cursor;
  };
  // Blink changes at multiples of 16 frames and the cursor at multiples of 8, each tested on the
  // last microsecond before and on the turn itself. For the last case, frame 252,016 / 16 = 15,751
  // is odd, so blink is off, and / 8 = 31,502 is even, so the cursor shows.
  const std::array<Case, 8> cases = {{
      {0, true, true},
      {FrameStartUs(8) - 1, true, true},
      {FrameStartUs(8), true, false},
      {FrameStartUs(16) - 1, true, false},
      {FrameStartUs(16), false, true},
      {FrameStartUs(32) - 1, false, false},
      {FrameStartUs(32), true, true},
      {FrameStartUs(70 * 3600 + 16), false, true},  // an hour on, no drift
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(BlinkVisible(c.time_us), c.blink) << c.time_us;
    EXPECT_EQ(CursorVisible(c.time_us), c.cursor) << c.time_us;
  }
}

// A host sleeps until the next turn: the phase holds up to it and changes there.
TEST(VgaRasteriser, NextTurnsAreWhereThePhasesChange) {
  // Frame 8 is tried just before and exactly on a cursor turn. On the turn the answer must be the
  // following one, or a host sleeping until then would not sleep at all.
  for (uint64_t time_us : {uint64_t{0}, FrameStartUs(8) - 1, FrameStartUs(8), uint64_t{123'456'789}}) {
    const uint64_t blink_turn = NextBlinkTurnUs(time_us);
    EXPECT_GT(blink_turn, time_us);
    EXPECT_EQ(BlinkVisible(blink_turn - 1), BlinkVisible(time_us)) << time_us;
    EXPECT_NE(BlinkVisible(blink_turn), BlinkVisible(time_us)) << time_us;
    const uint64_t cursor_turn = NextCursorTurnUs(time_us);
    EXPECT_EQ(CursorVisible(cursor_turn - 1), CursorVisible(time_us)) << time_us;
    EXPECT_NE(CursorVisible(cursor_turn), CursorVisible(time_us)) << time_us;
  }
}

}  // namespace
