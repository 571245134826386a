/*
 * Checks how ComposeTextFrame turns text memory, a character byte and an attribute byte per cell,
 * into a CellGrid of Unicode characters and 24-bit colours. The tests take their palette from
 * TextVideo or set DAC registers by hand, lay out the bytes, compose, and compare cells of the
 * grid with worked values. The grid belongs to the caller and outlives a call, which matters when
 * a call names just some rows: the others keep what an earlier call put there.
 */
#include "hosts/terminal/text_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/adapter_font.h"
#include "formats/cp437.h"
#include "hosts/display/vga_rasteriser.h"
#include "pc/vga_palettes.h"
#include "program/resources/text_font.h"

namespace {
VideoState TextVideo() {
  VideoState video;
  LoadModePalette(0x03, video);
  return video;
}

// Gives a full page of blanks in attribute 0x07 and writes the given pairs over it from the top
// left. The pairs must fit in kTextBytes, since nothing checks the index.
std::vector<uint8_t> Cells(std::initializer_list<std::pair<uint8_t, uint8_t>> first_cells) {
  std::vector<uint8_t> text(kTextBytes);
  for (std::size_t at = 0; at < text.size(); at += 2) {
    text[at] = ' ';
    text[at + 1] = 0x07;
  }
  std::size_t at = 0;
  for (const auto& [character, attribute] : first_cells) {
    text[at++] = character;
    text[at++] = attribute;
  }
  return text;
}

TEST(TextFrame, ColoursComeThroughThePaletteAndTheDac) {
  VideoState video = TextVideo();
  const auto text = Cells({{'A', 0x1E}, {'B', 0x4F}});
  CellGrid grid;
  ComposeTextFrame({video, text, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  // The low four bits of an attribute pick the foreground and bits 4 to 6 the background: 0x1E is
  // colour 14, yellow, on colour 1, blue, and 0x4F is 15, white, on 4, red.
  EXPECT_EQ(grid[0][0], (TerminalCell{U'A', 0xFFFF55, 0x0000AA}));
  EXPECT_EQ(grid[0][1], (TerminalCell{U'B', 0xFFFFFF, 0xAA0000}));
  // Brown is DAC register 20, not 6.
  const auto brown = Cells({{'C', 0x06}});
  ComposeTextFrame({video, brown, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  EXPECT_EQ(grid[0][0].foreground, 0xAA5500u);
  // Half-way through a fade every colour is half as bright.
  for (uint8_t& value : video.dac) value /= 2;
  // The halving is in whole numbers on the DAC's 0 to 63 scale: 63 becomes 31, which widens to
  // 0x7D, 21 becomes 10 (0x28), and 42 becomes 21 (0x55).
  ComposeTextFrame({video, text, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  EXPECT_EQ(grid[0][0], (TerminalCell{U'A', 0x7D7D28, 0x000055}));
  // A changed register shows at once.
  video.attribute_palette[1] = 63;
  // Attribute colour 1 now points at DAC register 63, whose red is byte 189. Green and blue there
  // are still 31 from the halving, hence 0xFF7D7D.
  video.dac[63 * 3] = 63;
  ComposeTextFrame({video, text, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  EXPECT_EQ(grid[0][0].background, 0xFF7D7Du);
}

// Text memory shorter than the screen (half a cell at its end) shows its
// cells, and past them blank cells of attribute 0, black on black.
TEST(TextFrame, CellsPastAShortTextAreBlack) {
  const VideoState video = TextVideo();
  const std::vector<uint8_t> text = {'A', 0x1E, 'B'};
  CellGrid grid;
  ComposeTextFrame({video, text, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  EXPECT_EQ(grid[0][0], (TerminalCell{U'A', 0xFFFF55, 0x0000AA}));
  // The first cell has a character byte but no attribute byte, the second lies far past the end.
  // Neither may be read from beyond the vector.
  for (const TerminalCell& cell : {grid[0][1], grid[24][79]}) {
    EXPECT_EQ(cell.foreground, 0x000000u);
    EXPECT_EQ(cell.background, 0x000000u);
    EXPECT_NE(cell.character, U'B');
  }
}

TEST(TextFrame, BlinkingCharactersTakeTheirBackgroundWhileBlinkIsOff) {
  const VideoState video = TextVideo();
  // 0x9E is 0x1E with the blink bit, 0x80, set. In the off phase its foreground takes the
  // background's blue, while the plain 0x1E cell looks the same in both phases.
  const auto text = Cells({{'*', 0x9E}, {'x', 0x1E}});
  CellGrid on, off;
  ComposeTextFrame({video, text, kAdapterFontUnicode, true, ColourDepth::Direct24}, on);
  ComposeTextFrame({video, text, kAdapterFontUnicode, false, ColourDepth::Direct24}, off);
  EXPECT_EQ(on[0][0], (TerminalCell{U'*', 0xFFFF55, 0x0000AA}));
  EXPECT_EQ(off[0][0], (TerminalCell{U'*', 0x0000AA, 0x0000AA}));
  EXPECT_EQ(on[0][1], off[0][1]);
  EXPECT_TRUE(HasBlinkingCells(text));
  // 0x7F sets each bit but the blink bit, so a bright background colour alone must not count as
  // blinking.
  EXPECT_FALSE(HasBlinkingCells(Cells({{'x', 0x7F}})));
}

TEST(TextFrame, CharactersComeThroughTheFontsUnicodeMap) {
  const VideoState video = TextVideo();
  std::vector<uint8_t> text(kTextBytes);
  for (int code = 0; code < 256; ++code) {
    // Code n lands in row n / 80, column n % 80: code 200 is in row 2, column 40.
    text[static_cast<std::size_t>(code) * 2] = static_cast<uint8_t>(code);
    text[static_cast<std::size_t>(code) * 2 + 1] = 0x07;
  }
  for (const auto* unicode : {&kAdapterFontUnicode, &TextFontUnicode}) {
    CellGrid grid;
    ComposeTextFrame({video, text, *unicode, true, ColourDepth::Direct24}, grid);
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(grid[code / 80][code % 80].character, (*unicode)[code]) << code;
    }
  }
}

// Whatever a font's map holds, no control character reaches the terminal.
TEST(TextFrame, ControlsInAMapBecomeAReplacementCharacter) {
  std::array<char32_t, 256> unicode{};
  for (int code = 0; code < 256; ++code) unicode[code] = static_cast<char32_t>(code);
  // A surrogate and the first value past Unicode's last code point, 0x10FFFF: neither is a
  // character that UTF-8 can carry.
  unicode[1] = 0xD800;
  unicode[2] = 0x110000;
  const VideoState video = TextVideo();
  std::vector<uint8_t> text(kTextBytes);
  for (int code = 0; code < 256; ++code) text[static_cast<std::size_t>(code) * 2] = static_cast<uint8_t>(code);
  CellGrid grid;
  ComposeTextFrame({video, text, unicode, true, ColourDepth::Direct24}, grid);
  for (int code = 0; code < 256; ++code) {
    const char32_t shown = grid[code / 80][code % 80].character;
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 1 || code == 2;
    EXPECT_EQ(shown, control ? U'\uFFFD' : static_cast<char32_t>(code)) << code;
  }
  EXPECT_EQ(Printable(U'a'), U'a');
  // 0x1B is ESC and 0x9B its one-byte C1 relative CSI. Either could start a control sequence in a
  // terminal.
  EXPECT_EQ(Printable(0x1B), U'\uFFFD');
  EXPECT_EQ(Printable(0x9B), U'\uFFFD');
}

// The host composes again only the rows it is told changed.
TEST(TextFrame, OnlyTheRowsAskedForAreComposed) {
  const VideoState video = TextVideo();
  const auto before = Cells({});
  auto after = before;
  after[0] = 'x';                                             // row 0, a character
  after[3 * kTextBytesPerRow + kTextBytesPerRow - 1] = 0x1F;  // row 3, its last attribute
  after[24 * kTextBytesPerRow] = 'y';                         // row 24, its first character
  const TextRows changed((1ull << 0) | (1ull << 3) | (1ull << 24));

  CellGrid grid;
  ComposeTextFrame({video, before, kAdapterFontUnicode, true, ColourDepth::Direct24}, grid);
  const CellGrid composed_before = grid;
  auto untouched = after;
  untouched[10 * kTextBytesPerRow] = 'z';  // a row not asked for
  // The grid still holds the frame of `before`, so row 10 must keep its blanks although the text
  // passed in now has a 'z' there.
  ComposeTextFrame({video, untouched, kAdapterFontUnicode, true, ColourDepth::Direct24, changed}, grid);
  CellGrid whole;
  ComposeTextFrame({video, after, kAdapterFontUnicode, true, ColourDepth::Direct24}, whole);
  EXPECT_EQ(grid, whole);
  EXPECT_EQ(grid[10], composed_before[10]);
}

TEST(TextFrame, DacColoursWidenByRounding) {
  VideoState video;
  video.dac[3] = 63;
  video.dac[4] = 21;
  video.dac[5] = 1;
  // A six-bit value v widens to v * 255 / 63, rounded: 63 gives 255, 21 gives 85, and 1 gives
  // 4.05, so 4. Shifting left by two would stop at 252.
  EXPECT_EQ(DacColour(video, 1), (Rgb8{255, 85, 4}));
}
}  // namespace
