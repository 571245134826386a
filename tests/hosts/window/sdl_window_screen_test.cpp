#include "hosts/window/sdl_window_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "hosts/window/sdl_video.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// A frame of DAC registers and their colours, told apart by red alone
// (and none black); near pixels differ.
struct Frame {
  IndexedImage image;
  DacPalette palette;
};

DacPalette PatternPalette(uint8_t green_offset) {
  DacPalette palette;
  for (int index = 0; index < 256; ++index) {
    palette[index] = {static_cast<uint8_t>(index), static_cast<uint8_t>(255 - index + green_offset),
                      static_cast<uint8_t>(index * 37)};
    if (palette[index] == Rgb8{}) palette[index].blue = 1;
  }
  return palette;
}

Frame PatternFrame(int width, int height) {
  Frame frame{{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)}, PatternPalette(0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame.image.index[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(x * 3 + y * 7);
    }
  }
  return frame;
}

void Invert(Frame& frame) {
  for (uint8_t& value : frame.image.index) value = static_cast<uint8_t>(255 - value);
}

Rgb FramePixel(const Frame& frame, int x, int y) {
  const Rgb8 colour = frame.palette[frame.image.index[static_cast<size_t>(y) * frame.image.width + x]];
  return {colour.red, colour.green, colour.blue};
}

// SDL's dummy video driver: a window surface in memory, no display needed.
class SdlWindowScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    video = SdlVideo::Start(SdlVideo::Displays::Any, error);
    ASSERT_NE(video, nullptr) << error;
  }
  void TearDown() override {
    screen.reset();
    video.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  void Open(int scale, Aspect aspect = Aspect::Square, bool crt = false) {
    std::string error;
    screen = SdlWindowScreen::Open({scale, false, aspect, crt}, error);
    ASSERT_NE(screen, nullptr) << error;
  }
  SDL_Surface* Surface() { return SDL_GetWindowSurface(SDL_GetWindowFromID(1)); }
  Rgb SurfacePixel(int x, int y) {
    SDL_Surface* surface = Surface();
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    Rgb rgb;
    SDL_GetRGB(value, surface->format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
  }
  void MarkSurface(int x, int y) {
    SDL_Surface* surface = Surface();
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    const uint32_t value = SDL_MapRGB(surface->format, 1, 2, 3);
    std::memcpy(row + x * 4, &value, 4);
  }

  void Show(const Frame& frame, std::span<const PictureRect> changed = {}) {
    screen->Show(frame.image, frame.palette, changed);
  }

  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<SdlWindowScreen> screen;
};

TEST_F(SdlWindowScreenTest, TextFrameFillsTheWindowAtAWholeScale) {
  Open(2);
  ASSERT_EQ(Surface()->w, 1440);
  ASSERT_EQ(Surface()->h, 800);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  for (auto [x, y] : {std::pair{0, 0}, {1439, 799}, {719, 400}, {3, 5}, {1000, 123}}) {
    EXPECT_EQ(SurfacePixel(x, y), FramePixel(frame, x / 2, y / 2)) << x << "," << y;
  }
  EXPECT_EQ(screen->Picture(), (PictureRect{0, 0, 1440, 800}));
}

TEST_F(SdlWindowScreenTest, Mode13hFrameSpansTheSameArea) {
  Open(2);
  const Frame frame = PatternFrame(kGraphicsFrameWidth, kGraphicsFrameHeight);
  Show(frame);
  EXPECT_EQ(SurfacePixel(0, 0), FramePixel(frame, 0, 0));
  EXPECT_EQ(SurfacePixel(1439, 799), FramePixel(frame, 639, 399));
  EXPECT_EQ(SurfacePixel(720, 401), FramePixel(frame, 320, 200));
}

TEST_F(SdlWindowScreenTest, OnlyTheGivenLinesAreDrawnUntilTheWindowChanges) {
  Open(1);
  Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  MarkSurface(10, 10);
  MarkSurface(10, 40);
  const PictureRect lines{0, 32, kTextFrameWidth, 16};
  Show(frame, std::span(&lines, 1));
  EXPECT_EQ(SurfacePixel(10, 10), (Rgb{1, 2, 3}));
  EXPECT_EQ(SurfacePixel(10, 40), FramePixel(frame, 10, 40));
  screen->Invalidate();
  Show(frame);
  EXPECT_EQ(SurfacePixel(10, 10), FramePixel(frame, 10, 10));
}

TEST_F(SdlWindowScreenTest, ANewPaletteRecoloursThePictureAndTheChangedAreasGoInIt) {
  Open(2);
  Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  MarkSurface(10, 10);
  frame.palette = PatternPalette(100);
  Show(frame);
  for (auto [x, y] : {std::pair{0, 0}, {1439, 799}, {10, 10}, {1001, 555}}) {
    EXPECT_EQ(SurfacePixel(x, y), FramePixel(frame, x / 2, y / 2)) << x << "," << y;
  }
  // The same palette again: only the given areas.
  MarkSurface(10, 10);
  Show(frame);
  EXPECT_EQ(SurfacePixel(10, 10), (Rgb{1, 2, 3}));

  // New colours for some registers only, and two cells drawn anew.
  Frame next = frame;
  for (int index = 0; index < 256; index += 3) next.palette[index] = PatternPalette(50)[index];
  const PictureRect cells{270, 48, 18, 16};
  for (int y = cells.y; y < cells.y + cells.height; ++y) {
    for (int x = cells.x; x < cells.x + cells.width; ++x) {
      uint8_t& index = next.image.index[static_cast<size_t>(y) * kTextFrameWidth + x];
      index = static_cast<uint8_t>(255 - index);
    }
  }
  Show(next, std::span(&cells, 1));
  for (int y = 0; y < 800; y += 7) {
    for (int x = y % 5; x < 1440; x += 5) {
      if (x / 2 == 5 && y / 2 == 5) continue;  // marked above, a register not recoloured
      ASSERT_EQ(SurfacePixel(x, y), FramePixel(next, x / 2, y / 2)) << x << "," << y;
    }
  }
  EXPECT_EQ(SurfacePixel(541, 97), FramePixel(next, 270, 48));
}

// A new colour reaches every pixel of its register: those drawn with the
// whole frame, and those drawn since in a changed area.
TEST_F(SdlWindowScreenTest, ANewColourReachesEveryPixelOfItsRegister) {
  Open(2);
  Frame frame{{kTextFrameWidth, kTextFrameHeight,
               std::vector<uint8_t>(static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight, 1)},
              PatternPalette(0)};
  std::fill(frame.image.index.begin() + frame.image.index.size() / 2, frame.image.index.end(), 2);
  Show(frame);
  const PictureRect cells{270, 48, 18, 16};
  for (int y = cells.y; y < cells.y + cells.height; ++y) {
    std::fill_n(frame.image.index.begin() + y * kTextFrameWidth + cells.x, cells.width, 5);
  }
  Show(frame, std::span(&cells, 1));
  const auto all_shown = [&] {
    for (int y = 0; y < 800; y += 3) {
      for (int x = y % 4; x < 1440; x += 4) {
        if (SurfacePixel(x, y) != FramePixel(frame, x / 2, y / 2)) return false;
      }
    }
    return SurfacePixel(541, 97) == FramePixel(frame, 270, 48);
  };
  for (const int index : {5, 2, 1}) {
    SCOPED_TRACE(index);
    frame.palette[index] = {7, 7, static_cast<uint8_t>(index)};
    Show(frame);
    EXPECT_TRUE(all_shown());
  }
}

TEST_F(SdlWindowScreenTest, AChangedAreaIsDrawnAtItsPlaceInThePicture) {
  Open(2);
  const Frame first = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(first);
  Frame second = first;
  Invert(second);
  const PictureRect cells{270, 48, 18, 16};  // two cells of row 3
  Show(second, std::span(&cells, 1));
  EXPECT_EQ(SurfacePixel(540, 96), FramePixel(second, 270, 48));
  EXPECT_EQ(SurfacePixel(575, 127), FramePixel(second, 287, 63));
  EXPECT_EQ(SurfacePixel(539, 96), FramePixel(first, 269, 48));
  EXPECT_EQ(SurfacePixel(576, 96), FramePixel(first, 288, 48));
  EXPECT_EQ(SurfacePixel(540, 128), FramePixel(first, 270, 64));

  // A picture's area is drawn where the stretched columns show it.
  const Frame picture = PatternFrame(kGraphicsFrameWidth, kGraphicsFrameHeight);
  Show(picture);
  Frame changed_picture = picture;
  Invert(changed_picture);
  const PictureRect middle{320, 200, 2, 2};
  Show(changed_picture, std::span(&middle, 1));
  EXPECT_EQ(SurfacePixel(720, 400), FramePixel(changed_picture, 320, 200));
  EXPECT_EQ(SurfacePixel(724, 403), FramePixel(changed_picture, 321, 201));
  EXPECT_EQ(SurfacePixel(719, 400), FramePixel(picture, 319, 200));
  EXPECT_EQ(SurfacePixel(725, 400), FramePixel(picture, 322, 200));
}

TEST_F(SdlWindowScreenTest, ALargerWindowLetterboxesThePictureAtTheLargestFittingScale) {
  Open(1);
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 1600, 900);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  ASSERT_EQ(Surface()->w, 1600);
  EXPECT_EQ(screen->Picture(), (PictureRect{80, 50, 1440, 800}));
  EXPECT_EQ(SurfacePixel(79, 450), (Rgb{0, 0, 0}));
  EXPECT_EQ(SurfacePixel(80, 50), FramePixel(frame, 0, 0));
  EXPECT_EQ(SurfacePixel(1519, 849), FramePixel(frame, 719, 399));
  EXPECT_EQ(SurfacePixel(800, 20), (Rgb{0, 0, 0}));
  EXPECT_EQ(SurfacePixel(1520, 849), (Rgb{0, 0, 0}));
}

TEST_F(SdlWindowScreenTest, FullScreenShowsThePictureLetterboxedOnTheDisplayAndBack) {
  Open(1);
  SDL_DisplayMode display;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  screen->ToggleFullscreen();
  Show(frame);
  ASSERT_EQ(Surface()->w, display.w);
  ASSERT_EQ(Surface()->h, display.h);
  const int scale = FittingScale(display.w, display.h);
  const PictureRect picture = CentredPicture(display.w, display.h, scale);
  EXPECT_EQ(screen->Picture(), picture);
  EXPECT_EQ(SurfacePixel(picture.x, picture.y), FramePixel(frame, 0, 0));
  EXPECT_EQ(SurfacePixel(picture.x - 1, picture.y), (Rgb{0, 0, 0}));
  EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN, 0u);
  // Back in a window (its size is the desktop's to restore).
  screen->ToggleFullscreen();
  EXPECT_EQ(SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN, 0u);
}

// At 4:3 the picture's pixels are the frame's, whole where a frame pixel
// covers all of one, and blended of the two it shows where it covers two.
TEST_F(SdlWindowScreenTest, AFourThreeWindowShowsEachFramePixelSharp) {
  Open(2, Aspect::FourThree);
  ASSERT_EQ(Surface()->w, 1067);
  ASSERT_EQ(Surface()->h, 800);
  for (const auto& [width, height] : {std::pair{kTextFrameWidth, kTextFrameHeight},
                                     {kGraphicsFrameWidth, kGraphicsFrameHeight}}) {
    SCOPED_TRACE(width);
    const Frame frame = PatternFrame(width, height);
    Show(frame);
    EXPECT_EQ(screen->Picture(), (PictureRect{0, 0, 1067, 800}));
    const Samples columns = SampleSources(width, 1067, Sampling::Sharp);
    int whole = 0, blended = 0;
    for (int y = 0; y < 800; y += 5) {
      for (int x = y % 3; x < 1067; x += 3) {
        const int column = columns.source[x];
        const Rgb got = SurfacePixel(x, y);
        const Rgb left = FramePixel(frame, column, y / 2);
        if (columns.next_weight[x] == 0) {
          ASSERT_EQ(got, left) << x << "," << y;
          ++whole;
          continue;
        }
        const Rgb right = FramePixel(frame, column + 1, y / 2);
        const int weight = columns.next_weight[x];
        for (int c = 0; c < 3; ++c) {
          const int expected = (left[c] * (256 - weight) + right[c] * weight) >> 8;
          ASSERT_NEAR(got[c], expected, 1) << x << "," << y;
        }
        ++blended;
      }
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(blended, 0);
  }
}

// A change drawn in an area of the frame reaches the blended pixels at its
// edges, and a new palette too, as if the whole frame were drawn again.
TEST_F(SdlWindowScreenTest, AtFourThreeChangedAreasAndColoursLookAsTheWholeFrameDrawn) {
  Open(0, Aspect::FourThree);
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 1366, 768);
  Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  ASSERT_EQ(screen->Picture(), (PictureRect{171, 0, 1024, 768}));
  const PictureRect cells{270, 48, 18, 16};
  for (int y = cells.y; y < cells.y + cells.height; ++y) {
    for (int x = cells.x; x < cells.x + cells.width; ++x) {
      uint8_t& index = frame.image.index[static_cast<size_t>(y) * kTextFrameWidth + x];
      index = static_cast<uint8_t>(255 - index);
    }
  }
  Show(frame, std::span(&cells, 1));
  for (int index = 0; index < 256; index += 3) frame.palette[index] = PatternPalette(50)[index];
  Show(frame);
  std::vector<Rgb> partly;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1366; ++x) partly.push_back(SurfacePixel(x, y));
  }
  screen->Invalidate();
  Show(frame);
  size_t differing = 0;
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1366; ++x) differing += partly[static_cast<size_t>(y) * 1366 + x] != SurfacePixel(x, y);
  }
  EXPECT_EQ(differing, 0u);
}

// With --crt each scanline's picture rows are bright then dark, and the
// columns go through red, green and blue stripes, never brighter than the
// picture itself; a change drawn in an area gets the same look.
TEST_F(SdlWindowScreenTest, TheTubesLookDarkensScanlineGapsAndStripesTheColumns) {
  Open(2, Aspect::FourThree, true);
  Frame frame{{kTextFrameWidth, kTextFrameHeight,
               std::vector<uint8_t>(static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight, 1)},
              PatternPalette(0)};
  frame.palette[1] = {200, 200, 200};
  Show(frame);
  // Two rows a scanline at 800 lines: the first bright, the second dark.
  const Rgb bright = SurfacePixel(0, 0), dark = SurfacePixel(0, 1);
  EXPECT_GT(bright[0], dark[0]);
  EXPECT_EQ(SurfacePixel(0, 2), bright);
  EXPECT_EQ(SurfacePixel(0, 3), dark);
  // Across three columns each colour has its stripe.
  for (int column = 0; column < 3; ++column) {
    const Rgb pixel = SurfacePixel(column, 0);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_LE(pixel[channel], 200);
      if (channel == column) {
        EXPECT_GT(pixel[channel], pixel[(channel + 1) % 3]) << column;
      }
    }
  }
  EXPECT_EQ(SurfacePixel(3, 0), SurfacePixel(0, 0));
  // A changed area: drawn with the same look as the whole.
  const std::vector<Rgb> before = {SurfacePixel(400, 100), SurfacePixel(401, 101)};
  const PictureRect cells{270, 48, 18, 16};
  Show(frame, std::span(&cells, 1));
  EXPECT_EQ(SurfacePixel(400, 100), before[0]);
  EXPECT_EQ(SurfacePixel(401, 101), before[1]);
}

// Resized with no word of it, the window is drawn whole at its new size
// by the next frame, whatever that frame's changes are.
TEST_F(SdlWindowScreenTest, AWindowResizedUnannouncedIsDrawnWholeAtItsNewSize) {
  Open(1);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  const PictureRect cell{0, 0, 9, 16};
  struct Case {
    int width, height;
    PictureRect picture;
  };
  for (const Case& c : {Case{1600, 900, {80, 50, 1440, 800}}, Case{1600, 1000, {80, 100, 1440, 800}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SDL_SetWindowSize(SDL_GetWindowFromID(1), c.width, c.height);
    Show(frame, std::span(&cell, 1));
    ASSERT_EQ(Surface()->w, c.width);
    ASSERT_EQ(Surface()->h, c.height);
    EXPECT_EQ(screen->Picture(), c.picture);
    EXPECT_EQ(SurfacePixel(c.picture.x - 1, c.picture.y), (Rgb{0, 0, 0}));
    EXPECT_EQ(SurfacePixel(c.picture.x, c.picture.y - 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(SurfacePixel(c.picture.x + 1439, c.picture.y + 799), FramePixel(frame, 719, 399));
    EXPECT_EQ(SurfacePixel(c.picture.x + 1000, c.picture.y + 600), FramePixel(frame, 500, 300));
  }
}

// Before its first frame the picture lies where the window's size puts it;
// a frame of another height is drawn whole; an empty frame draws nothing,
// nor do changed areas that lie outside the frame.
TEST_F(SdlWindowScreenTest, FramesOfAnotherSizeAreDrawnWholeAndEmptyOnesNot) {
  Open(1);
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 1600, 900);
  EXPECT_EQ(screen->Picture(), (PictureRect{80, 50, 1440, 800}));
  SDL_SetWindowSize(SDL_GetWindowFromID(1), 720, 400);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  const Frame half = PatternFrame(kTextFrameWidth, kTextFrameHeight / 2);
  Show(half, {});
  for (auto [x, y] : {std::pair{0, 0}, {719, 399}, {300, 201}, {9, 17}}) {
    EXPECT_EQ(SurfacePixel(x, y), FramePixel(half, x, y / 2)) << x << "," << y;
  }
  MarkSurface(10, 10);
  screen->Show(IndexedImage{}, frame.palette, {});
  screen->Show(IndexedImage{kTextFrameWidth, 0, {}}, frame.palette, {});
  const std::array<PictureRect, 4> outside = {{{800, 0, 10, 10}, {0, 500, 10, 10}, {-20, -20, 10, 10}, {5, 5, 0, 0}}};
  Show(half, outside);
  EXPECT_EQ(SurfacePixel(10, 10), (Rgb{1, 2, 3}));
}

// A window smaller than the picture at its least scale (a small display,
// full screen) shows the picture's middle; what changes beyond its edges,
// in cells or in colours, draws nothing there.
TEST_F(SdlWindowScreenTest, AWindowSmallerThanThePictureShowsItsMiddle) {
  Open(1);
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_SetWindowMinimumSize(window, 1, 1);
  SDL_SetWindowSize(window, 640, 360);
  Frame frame{{kTextFrameWidth, kTextFrameHeight,
               std::vector<uint8_t>(static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight, 1)},
              PatternPalette(0)};
  std::fill_n(frame.image.index.begin(), kTextFrameWidth * 16, 2);  // the first row of cells
  Show(frame);
  ASSERT_EQ(screen->Picture(), (PictureRect{-40, -20, 720, 400}));
  EXPECT_EQ(SurfacePixel(0, 0), FramePixel(frame, 40, 20));
  EXPECT_EQ(SurfacePixel(639, 359), FramePixel(frame, 679, 379));
  MarkSurface(0, 0);
  MarkSurface(639, 359);
  MarkSurface(300, 10);
  // Cells wholly beyond the left edge, and in rows above the top.
  for (int y = 0; y < kTextFrameHeight; ++y) {
    std::fill_n(frame.image.index.begin() + y * kTextFrameWidth, 36, 4);
  }
  const std::array<PictureRect, 2> hidden = {{{0, 0, 36, kTextFrameHeight}, {0, 0, kTextFrameWidth, 16}}};
  Show(frame, hidden);
  // The colour of a register shown only in rows the window does not reach.
  frame.palette[2] = {9, 9, 9};
  Show(frame);
  EXPECT_EQ(SurfacePixel(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(SurfacePixel(639, 359), (Rgb{1, 2, 3}));
  EXPECT_EQ(SurfacePixel(300, 10), (Rgb{1, 2, 3}));
  // A colour the window shows reaches it.
  frame.palette[1] = {7, 7, 7};
  Show(frame);
  EXPECT_EQ(SurfacePixel(0, 0), (Rgb{7, 7, 7}));
  EXPECT_EQ(SurfacePixel(639, 359), (Rgb{7, 7, 7}));
}

// SDL refuses a window larger than any display can take: the reason is given.
TEST_F(SdlWindowScreenTest, AWindowThatCannotBeMadeIsRefusedWithSdlsReason) {
  std::string error;
  EXPECT_EQ(SdlWindowScreen::Open({41, false, Aspect::Square, false}, error), nullptr);
  EXPECT_EQ(error, "cannot open a window: Window is too large.");
}

// The clipboard takes UTF-8 text as it is.
TEST_F(SdlWindowScreenTest, TheClipboardTakesTheText) {
  Open(1);
  ASSERT_TRUE(screen->SetClipboardText("\u2554\u2550 Issue 9\n"));
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "\u2554\u2550 Issue 9\n");
  SDL_free(text);
}

// Closed, the window is gone, and what the host may still ask of it is
// answered with nothing, twice over.
TEST_F(SdlWindowScreenTest, AClosedWindowIsGoneAndTakesNoMore) {
  Open(1);
  const Frame frame = PatternFrame(kTextFrameWidth, kTextFrameHeight);
  Show(frame);
  screen->Close();
  EXPECT_EQ(SDL_GetWindowFromID(1), nullptr);
  Show(frame);
  screen->ToggleFullscreen();
  screen->SetPointerGrab(true);
  screen->SetTitle("ormnews");
  EXPECT_EQ(screen->Picture(), PictureRect{});
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  screen->Close();
  EXPECT_EQ(SDL_GetWindowFromID(1), nullptr);
}

}  // namespace
