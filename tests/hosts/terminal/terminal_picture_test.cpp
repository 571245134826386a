#include "hosts/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "hosts/display/golden_image.h"
#include "hosts/terminal/picture_images.h"
#include "hosts/terminal/vterm_screen.h"

namespace {
struct FitCase {
  int columns, rows;
  CellSize cell;
  PictureArea area;
};

class PictureFits : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFits, AreTheLargest4To3AreaCentred) {
  EXPECT_EQ(FitPicture(GetParam().columns, GetParam().rows, GetParam().cell), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFits,
    testing::Values(
        // Cells twice as high as wide unless the terminal says otherwise.
        FitCase{80, 25, {}, {6, 0, 67, 25}}, FitCase{80, 30, {}, {0, 0, 80, 30}},
        FitCase{120, 30, {}, {20, 0, 80, 30}}, FitCase{80, 60, {}, {0, 15, 80, 30}},
        FitCase{100, 40, {8, 16}, {0, 1, 100, 38}}, FitCase{200, 50, {9, 18}, {33, 0, 133, 50}},
        // A cell size only half told is none; a terminal of no cells has no area.
        FitCase{80, 25, {10, 0}, {6, 0, 67, 25}}, FitCase{0, 25, {}, {}}, FitCase{80, 0, {}, {}}));

// Red above, blue below, as a mode 13h frame comes from the rasteriser.
RgbImage TwoColourFrame() {
  RgbImage frame;
  frame.width = kGraphicsFrameWidth;
  frame.height = kGraphicsFrameHeight;
  frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      uint8_t* pixel = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
      pixel[0] = y < frame.height / 2 ? 255 : 0;
      pixel[2] = y < frame.height / 2 ? 0 : 255;
    }
  }
  return frame;
}

TEST(TerminalPicture, BlocksShowThePictureInItsArea) {
  const PictureArea area = FitPicture(100, 30, {});
  const std::string bytes =
      RenderPicture(TwoColourFrame(), area, {}, PictureProtocol::Blocks, ColourDepth::Direct24);
  VtermScreen terminal(30, 100);
  terminal.Feed(bytes);
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 100; ++column) {
      const VtermScreen::Cell cell = terminal.At(row, column);
      const bool inside = column >= area.left && column < area.left + area.columns;
      ASSERT_EQ(cell.default_background, !inside) << row << "," << column;
      if (!inside) continue;
      // A whole cell of one colour: the cell's background, whatever glyph.
      const Rgb8 want = row < area.rows / 2 ? Rgb8{255, 0, 0} : Rgb8{0, 0, 255};
      ASSERT_EQ(cell.background, want) << row << "," << column;
    }
  }
}

// Without UTF-8 the blocks are ASCII characters, the picture still in its colours.
TEST(TerminalPicture, BlocksAreAsciiWhereTheTerminalHasNoUtf8) {
  const PictureArea area = FitPicture(100, 30, {});
  for (const ColourDepth depth : {ColourDepth::Direct24, ColourDepth::Ansi16}) {
    const std::string bytes = RenderPicture(TwoColourFrame(), area, {}, PictureProtocol::Blocks, depth,
                                            TerminalCodeset::Ascii);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    VtermScreen terminal(30, 100);
    terminal.Feed(bytes);
    EXPECT_FALSE(terminal.At(area.rows / 4, area.left + 1).default_background);
  }
}

// A terminal of 256 colours gets the blocks in its own colour numbers.
TEST(TerminalPicture, BlocksTakeTheColoursOfTheTerminalsDepth) {
  const PictureArea area = FitPicture(100, 30, {});
  const std::string bytes =
      RenderPicture(TwoColourFrame(), area, {}, PictureProtocol::Blocks, ColourDepth::Indexed256);
  EXPECT_NE(bytes.find(";5;"), std::string::npos) << testing::PrintToString(bytes.substr(0, 200));
  EXPECT_EQ(bytes.find(";2;"), std::string::npos) << "24-bit colour";
  VtermScreen terminal(30, 100);
  terminal.Feed(bytes);
  EXPECT_EQ(terminal.At(1, area.left + 1).background, (Rgb8{255, 0, 0}));
}

// No area, no frame: nothing to draw and no byte written; a cell size half
// told is taken as none.
TEST(TerminalPicture, NothingIsDrawnOfNoPictureOrInNoArea) {
  const RgbImage frame = TwoColourFrame();
  for (const PictureProtocol protocol :
       {PictureProtocol::Blocks, PictureProtocol::Kitty, PictureProtocol::Sixel, PictureProtocol::Iterm2}) {
    SCOPED_TRACE(static_cast<int>(protocol));
    EXPECT_EQ(RenderPicture(frame, {0, 0, 0, 10}, {}, protocol, ColourDepth::Direct24), "");
    EXPECT_EQ(RenderPicture(frame, {0, 0, 10, 0}, {}, protocol, ColourDepth::Direct24), "");
    EXPECT_EQ(RenderPicture(RgbImage{}, {0, 0, 10, 10}, {}, protocol, ColourDepth::Direct24), "");
    EXPECT_EQ(RenderPicture(frame, {2, 1, 40, 15}, {10, 0}, protocol, ColourDepth::Direct24),
              RenderPicture(frame, {2, 1, 40, 15}, {}, protocol, ColourDepth::Direct24));
  }
}

// An image protocol takes the picture at its own size: a mode 13h frame is
// every other pixel of every other row, any other frame every pixel. A
// frame it cannot take (more than 256 colours, none, or shorter than its
// size says) is no indexed picture, and goes out as blocks.
TEST(TerminalPicture, AnImageIsThePictureAtItsOwnSizeOrBlocksWhereItCannotBe) {
  RgbImage small;
  small.width = 3;
  small.height = 2;
  small.rgb = {1, 2, 3, 1, 2, 3, 9, 9, 9, 9, 9, 9, 1, 2, 3, 0, 0, 0};
  const std::optional<IndexedPicture> picture = IndexedFromFrame(small);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->indexes, (std::vector<uint8_t>{0, 0, 1, 1, 0, 2}));
  EXPECT_EQ(picture->palette_rgb, (std::vector<uint8_t>{1, 2, 3, 9, 9, 9, 0, 0, 0}));

  RgbImage wide = TwoColourFrame();
  wide.height = kGraphicsFrameHeight / 2;  // as wide as a doubled frame, not as high
  wide.rgb.resize(static_cast<std::size_t>(wide.width) * wide.height * 3);
  ASSERT_TRUE(IndexedFromFrame(wide));
  EXPECT_EQ(IndexedFromFrame(wide)->width, kGraphicsFrameWidth);

  RgbImage many_colours;
  many_colours.width = 257;
  many_colours.height = 1;
  for (int x = 0; x < many_colours.width; ++x) {
    many_colours.rgb.insert(many_colours.rgb.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(x / 256), 7});
  }
  RgbImage short_of_its_size = small;
  short_of_its_size.rgb.pop_back();
  RgbImage no_width = small;
  no_width.width = 0;
  RgbImage no_height = small;
  no_height.height = 0;
  for (const RgbImage* frame : {&many_colours, &short_of_its_size, &no_width, &no_height}) {
    EXPECT_FALSE(IndexedFromFrame(*frame)) << frame->width << "x" << frame->height;
  }
  const std::string bytes =
      RenderPicture(many_colours, {0, 0, 20, 5}, {}, PictureProtocol::Kitty, ColourDepth::Direct24);
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("\x1b_G"), std::string::npos) << "no kitty picture of 257 colours";
}

// An image of no pixels, or of pixels its palette does not have, or over
// no cells, is no bytes at all rather than a broken image.
TEST(TerminalPicture, AnImageOfNothingIsNoBytes) {
  IndexedPicture empty;
  IndexedPicture unpainted;
  unpainted.width = 2;
  unpainted.height = 2;
  unpainted.indexes = {0, 0, 0, 0};  // and no palette
  const PictureArea area{0, 0, 10, 5};
  for (const IndexedPicture* picture : {&empty, &unpainted}) {
    EXPECT_EQ(KittyImage(*picture, area), "");
    EXPECT_EQ(Iterm2Image(*picture, area), "");
  }
  IndexedPicture one;
  one.width = 1;
  one.height = 1;
  one.indexes = {0};
  one.palette_rgb = {255, 255, 255};
  EXPECT_EQ(SixelImage(empty, area, {10, 20}), "");
  EXPECT_NE(SixelImage(one, area, {10, 20}), "");
  for (const PictureArea& none : {PictureArea{0, 0, 0, 5}, PictureArea{0, 0, 10, 0}}) {
    EXPECT_EQ(SixelImage(one, none, {10, 20}), "");
  }
  IndexedPicture no_height = one;
  no_height.height = 0;
  EXPECT_EQ(SixelImage(no_height, area, {10, 20}), "");
}

// The base64 data of a kitty or iTerm2 picture, decoded: kitty's in pieces
// after each ';', iTerm2's after the ':'.
std::string Base64Payload(const std::string& bytes, PictureProtocol protocol) {
  std::string digits;
  if (protocol == PictureProtocol::Kitty) {
    for (std::size_t at = bytes.find("\x1b_Ga=T"); at != std::string::npos;
         at = bytes.find("\x1b_G", at + 1)) {
      const std::size_t start = bytes.find(';', at) + 1;
      digits += bytes.substr(start, bytes.find('\x1b', start) - start);
    }
  } else {
    const std::size_t start = bytes.find(':') + 1;
    digits = bytes.substr(start, bytes.find('\x07', start) - start);
  }
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t group = 0;
  int bits = 0;
  for (const char c : digits) {
    if (c == '=') break;
    group = (group << 6) | static_cast<uint32_t>(kDigits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(TerminalPicture, KittyAndIterm2TakeThePictureAtItsOwnSizeOverTheArea) {
  struct Case {
    PictureProtocol protocol;
    std::string_view introducer;
  };
  const PictureArea area{10, 2, 40, 15};
  for (const Case& entry : {Case{PictureProtocol::Kitty, "\x1b_Ga=T,f=100,q=2,C=1,c=40,r=15,"},
                            Case{PictureProtocol::Iterm2, "\x1b]1337;File=inline=1;size="}}) {
    const std::string bytes =
        RenderPicture(TwoColourFrame(), area, {8, 16}, entry.protocol, ColourDepth::Direct24);
    const std::size_t placed = bytes.find("\x1b[3;11H");
    const std::size_t image = bytes.find(entry.introducer, placed == std::string::npos ? 0 : placed);
    EXPECT_NE(placed, std::string::npos) << static_cast<int>(entry.protocol);
    EXPECT_NE(image, std::string::npos) << static_cast<int>(entry.protocol);
    RgbImage png;
    std::string error;
    ASSERT_TRUE(DecodePng(Base64Payload(bytes, entry.protocol), "the picture sent", png, error)) << error;
    ASSERT_EQ(png.width, kGraphicsWidth);
    ASSERT_EQ(png.height, kGraphicsHeight);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 99}, std::pair{0, 100}, std::pair{319, 199}}) {
      const uint8_t* pixel = &png.rgb[static_cast<std::size_t>(y * png.width + x) * 3];
      EXPECT_EQ(Rgb8(pixel[0], pixel[1], pixel[2]), y < 100 ? Rgb8(255, 0, 0) : Rgb8(0, 0, 255));
    }
  }
  EXPECT_EQ(PictureRemoval(PictureProtocol::Kitty), "\x1b_Ga=d\x1b\\");
  EXPECT_EQ(PictureRemoval(PictureProtocol::Blocks), "");
}
}  // namespace

namespace {
// A sixel image as the terminal would draw it: the colour each pixel was
// given, -1 where none was (transparent).
struct SixelCanvas {
  int width = 0, height = 0;
  std::vector<int> pixels;
  std::map<int, Rgb8> palette;  // in percent
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

SixelCanvas DecodeSixel(std::string_view bytes) {
  SixelCanvas canvas;
  bytes.remove_prefix(bytes.find('q') + 1);
  int x = 0, band = 0, colour = 0;
  auto number = [&bytes]() {
    int value = 0;
    while (!bytes.empty() && std::isdigit(static_cast<unsigned char>(bytes[0]))) {
      value = value * 10 + (bytes[0] - '0');
      bytes.remove_prefix(1);
    }
    return value;
  };
  while (!bytes.empty() && bytes[0] != '\x1b') {
    const char c = bytes[0];
    bytes.remove_prefix(1);
    int repeat = 1;
    if (c == '"') {
      number(), bytes.remove_prefix(1), number(), bytes.remove_prefix(1);
      canvas.width = number();
      bytes.remove_prefix(1);
      canvas.height = number();
      canvas.pixels.assign(static_cast<std::size_t>(canvas.width * canvas.height), -1);
      continue;
    }
    if (c == '#') {
      colour = number();
      if (!bytes.empty() && bytes[0] == ';') {
        std::array<int, 4> values{};
        for (int& value : values) bytes.remove_prefix(1), value = number();
        canvas.palette[colour] = Rgb8(values[1], values[2], values[3]);
      }
      continue;
    }
    if (c == '$') x = 0;
    if (c == '-') x = 0, ++band;
    if (c == '$' || c == '-') continue;
    char sixel = c;
    if (c == '!') {
      repeat = number();
      sixel = bytes[0];
      bytes.remove_prefix(1);
    }
    for (int i = 0; i < repeat; ++i, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        const int y = band * 6 + bit;
        if (((sixel - '?') >> bit & 1) && x < canvas.width && y < canvas.height) {
          canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)] = colour;
        }
      }
    }
  }
  return canvas;
}

// A sixel picture is drawn in sixel display mode, from the screen's top
// left, so it scrolls nothing whatever rows it covers; the cells left of
// and above its area stay transparent, and no graphics new line follows
// its last band (it would move the cursor past the bottom row).
TEST(TerminalPicture, ASixelPictureCoversItsAreaFromTheTopLeftAndScrollsNothing) {
  for (const CellSize cell : {CellSize{10, 20}, CellSize{8, 17}, CellSize{9, 18}, CellSize{7, 14}}) {
    SCOPED_TRACE(std::to_string(cell.width_px) + "x" + std::to_string(cell.height_px));
    for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{80, 40}}) {
      const PictureArea area = FitPicture(columns, rows, cell);
      const std::string bytes =
          RenderPicture(TwoColourFrame(), area, cell, PictureProtocol::Sixel, ColourDepth::Direct24);
      EXPECT_EQ(bytes.rfind("\x1b[?80h\x1b[H\x1bP", 0), 0u);
      EXPECT_TRUE(bytes.ends_with("\x1b\\\x1b[?80l"));
      EXPECT_EQ(bytes.find("-\x1b\\"), std::string::npos) << "a new line after the last band";
      const SixelCanvas canvas = DecodeSixel(bytes);
      const int left = area.left * cell.width_px, top = area.top * cell.height_px;
      const int right = left + area.columns * cell.width_px, bottom = top + area.rows * cell.height_px;
      ASSERT_EQ(canvas.width, right);
      ASSERT_EQ(canvas.height, bottom);
      for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
          const int colour = canvas.At(x, y);
          if (x < left || y < top) {
            ASSERT_EQ(colour, -1) << x << "," << y;
            continue;
          }
          ASSERT_NE(colour, -1) << x << "," << y;
          const Rgb8 want = 2 * (y - top) < bottom - top ? Rgb8(100, 0, 0) : Rgb8(0, 0, 100);
          ASSERT_EQ(canvas.palette.at(colour), want) << x << "," << y;
        }
      }
    }
  }
}
}  // namespace
