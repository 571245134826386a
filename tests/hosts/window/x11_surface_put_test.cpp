// What the X server shows of the window, read back from it: changes put
// from shared memory, or where the display has none in the request itself
// or through SDL's update, land at their places with their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "hosts/window/sdl_video.h"
#include "hosts/window/sdl_window_screen.h"
#include "support/scoped_environment.h"
#include "xvfb_display.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

using namespace window_test;

IndexedImage Filled(uint8_t index) {
  return {kTextFrameWidth, kTextFrameHeight,
          std::vector<uint8_t>(static_cast<size_t>(kTextFrameWidth) * kTextFrameHeight, index)};
}

DacPalette Colours() {
  DacPalette palette{};
  palette[1] = {0x10, 0x20, 0x30};
  palette[2] = {0xC0, 0x80, 0x40};
  palette[3] = {0x01, 0x02, 0x03};
  return palette;
}

// On a display with shared memory, and on one without.
class X11SurfacePutTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    shared_ = XvfbDisplay::Start(why_no_xvfb_);
    unshared_ = XvfbDisplay::Start(why_no_xvfb_, {"-extension", "MIT-SHM"});
  }
  static void TearDownTestSuite() {
    shared_.reset();
    unshared_.reset();
  }

  void SetUp() override {
    const XvfbDisplay* xvfb = GetParam() ? shared_.get() : unshared_.get();
    if (xvfb == nullptr) GTEST_SKIP() << why_no_xvfb_;
    environment_.Set("DISPLAY", xvfb->Name());
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    std::string error;
    video_ = SdlVideo::Start(SdlVideo::Displays::Any, error);
    ASSERT_NE(video_, nullptr) << error;
    screen_ = SdlWindowScreen::Open({1, false, Aspect::Square}, error);
    ASSERT_NE(screen_, nullptr) << error;
    SDL_VERSION(&info_.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(SDL_GetWindowFromID(1), &info_), SDL_TRUE);
    ASSERT_EQ(info_.subsystem, SDL_SYSWM_X11);
    reader_ = XOpenDisplay(xvfb->Name().c_str());
    ASSERT_NE(reader_, nullptr);
    ASSERT_EQ(XShmQueryExtension(reader_) == True, GetParam());
  }
  void TearDown() override {
    if (reader_ != nullptr) XCloseDisplay(reader_);
    screen_.reset();
    video_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  // The window's pixel as the server has it once it has done all asked of it.
  unsigned long ShownPixel(int x, int y) {
    XSync(info_.info.x11.display, False);
    XImage* image = XGetImage(reader_, info_.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  static std::unique_ptr<XvfbDisplay> shared_, unshared_;
  static std::string why_no_xvfb_;
  ScopedEnvironment environment_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlWindowScreen> screen_;
  SDL_SysWMinfo info_{};
  Display* reader_ = nullptr;
};
std::unique_ptr<XvfbDisplay> X11SurfacePutTest::shared_, X11SurfacePutTest::unshared_;
std::string X11SurfacePutTest::why_no_xvfb_;

TEST_P(X11SurfacePutTest, SmallChangesAndWholeFramesReachTheWindow) {
  DacPalette palette = Colours();
  screen_->Show(Filled(1), palette, {});
  EXPECT_EQ(ShownPixel(0, 0), 0x102030u);
  EXPECT_EQ(ShownPixel(719, 399), 0x102030u);

  // Two cells of row 3: without shared memory, in the request.
  const PictureRect cells{270, 48, 18, 16};
  screen_->Show(Filled(2), palette, std::span(&cells, 1));
  EXPECT_EQ(ShownPixel(270, 48), 0xC08040u);
  EXPECT_EQ(ShownPixel(287, 63), 0xC08040u);
  EXPECT_EQ(ShownPixel(269, 48), 0x102030u);
  EXPECT_EQ(ShownPixel(288, 48), 0x102030u);
  EXPECT_EQ(ShownPixel(270, 64), 0x102030u);

  // Half the screen: without shared memory, too much for the request.
  const PictureRect half{0, 0, kTextFrameWidth, kTextFrameHeight / 2};
  IndexedImage halves = Filled(1);
  std::fill_n(halves.index.begin(), halves.index.size() / 2, 3);
  screen_->Show(halves, palette, std::span(&half, 1));
  EXPECT_EQ(ShownPixel(10, 10), 0x010203u);
  EXPECT_EQ(ShownPixel(10, 250), 0x102030u);

  // A step of a fade: new colours alone, and all the window takes them.
  palette[1] = {0x11, 0x22, 0x33};
  palette[3] = {0x04, 0x05, 0x06};
  screen_->Show(halves, palette, {});
  EXPECT_EQ(ShownPixel(10, 10), 0x040506u);
  EXPECT_EQ(ShownPixel(719, 399), 0x112233u);
}

INSTANTIATE_TEST_SUITE_P(Displays, X11SurfacePutTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SharedMemory" : "NoSharedMemory";
                         });

}  // namespace
