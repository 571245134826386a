// What the X server shows of the window, read back from it: changes put
// from shared memory, or where the display has none in the request itself
// or through SDL's update, land at their places with their colours.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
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

// Colours a display of 16 bits a pixel shows exactly too.
DacPalette Colours() {
  DacPalette palette{};
  palette[1] = {0x10, 0x20, 0x30};
  palette[2] = {0xC0, 0x80, 0x40};
  palette[3] = {0x08, 0x04, 0x18};
  return palette;
}

// A channel of a pixel, as 8 bits, from the bits its mask gives it.
unsigned long Channel(unsigned long pixel, unsigned long mask) {
  const unsigned long value = (pixel & mask) >> __builtin_ctzl(mask);
  return value << (8 - __builtin_popcountl(mask));
}

// On a display with shared memory, and on one without; and on one with it
// where this process's memory cannot be shared: its segments lie in an IPC
// namespace the server does not see, so that attaching one fails, or no
// segment as large as a picture may be made at all; and on a display of 16
// bits a pixel, whose pixels are not the picture's words.
enum class Memory { Shared, NoExtension, NotSeenByTheServer, TooSmall, SixteenBitColour };

class X11SurfacePutTest : public ::testing::TestWithParam<Memory> {
 protected:
  static void SetUpTestSuite() {
    shared_ = XvfbDisplay::Start(why_no_xvfb_);
    unshared_ = XvfbDisplay::Start(why_no_xvfb_, {"-extension", "MIT-SHM"});
    sixteen_bit_ = XvfbDisplay::Start(why_no_xvfb_, {}, "1280x1024", 16);
  }
  static void TearDownTestSuite() {
    shared_.reset();
    unshared_.reset();
    sixteen_bit_.reset();
  }

  void SetUp() override {
    const bool extension = GetParam() != Memory::NoExtension;
    const XvfbDisplay* xvfb = GetParam() == Memory::SixteenBitColour ? sixteen_bit_.get()
                              : extension                            ? shared_.get()
                                                                     : unshared_.get();
    if (xvfb == nullptr) GTEST_SKIP() << why_no_xvfb_;
    if (GetParam() == Memory::NotSeenByTheServer || GetParam() == Memory::TooSmall) {
      own_ipc_ = open("/proc/self/ns/ipc", O_RDONLY | O_CLOEXEC);
      if (own_ipc_ < 0 || unshare(CLONE_NEWIPC) != 0) GTEST_SKIP() << "no IPC namespace of the test's own here";
      if (GetParam() == Memory::TooSmall) {
        std::ofstream limit("/proc/sys/kernel/shmmax");
        limit << 1 << std::flush;
        if (!limit) GTEST_SKIP() << "the IPC namespace's segment size cannot be set";
      }
    }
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
    ASSERT_EQ(XShmQueryExtension(reader_) == True, extension);
  }
  void TearDown() override {
    if (reader_ != nullptr) XCloseDisplay(reader_);
    screen_.reset();
    video_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (own_ipc_ >= 0) {
      EXPECT_EQ(setns(own_ipc_, CLONE_NEWIPC), 0);
      close(own_ipc_);
    }
  }

  // The window's pixel as the server has it once it has done all asked of
  // it, as 0xRRGGBB.
  unsigned long ShownPixel(int x, int y) {
    XSync(info_.info.x11.display, False);
    XImage* image = XGetImage(reader_, info_.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const Visual& visual = *DefaultVisual(reader_, DefaultScreen(reader_));
    return Channel(pixel, visual.red_mask) << 16 | Channel(pixel, visual.green_mask) << 8 |
           Channel(pixel, visual.blue_mask);
  }

  // Resizes the window as a person would, and waits until SDL has seen it.
  bool Resize(int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_SetWindowSize(window, width, height);
    for (int wait = 0; wait < 200; ++wait) {
      SDL_PumpEvents();
      int now_width = 0, now_height = 0;
      SDL_GetWindowSizeInPixels(window, &now_width, &now_height);
      if (now_width == width && now_height == height) return true;
      SDL_Delay(10);
    }
    return false;
  }

  static std::unique_ptr<XvfbDisplay> shared_, unshared_, sixteen_bit_;
  static std::string why_no_xvfb_;
  ScopedEnvironment environment_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlWindowScreen> screen_;
  SDL_SysWMinfo info_{};
  Display* reader_ = nullptr;
  int own_ipc_ = -1;  // the namespace to go back to
};
std::unique_ptr<XvfbDisplay> X11SurfacePutTest::shared_, X11SurfacePutTest::unshared_,
    X11SurfacePutTest::sixteen_bit_;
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
  EXPECT_EQ(ShownPixel(10, 10), 0x080418u);
  EXPECT_EQ(ShownPixel(10, 250), 0x102030u);

  // A step of a fade: new colours alone, and all the window takes them.
  palette[1] = {0x18, 0x24, 0x38};
  palette[3] = {0x28, 0x2C, 0x48};
  screen_->Show(halves, palette, {});
  EXPECT_EQ(ShownPixel(10, 10), 0x282C48u);
  EXPECT_EQ(ShownPixel(719, 399), 0x182438u);
}

// Resized, wider and taller and then only taller, the window shows the
// next frame whole, letterboxed at its new size, whatever the frame's
// changes: the picture drawn into is made anew at that size.
TEST_P(X11SurfacePutTest, AResizedWindowShowsTheNextFrameWholeAtItsNewSize) {
  const DacPalette palette = Colours();
  screen_->Show(Filled(1), palette, {});
  ASSERT_EQ(ShownPixel(0, 0), 0x102030u);
  const PictureRect cell{0, 0, 9, 16};
  struct Case {
    int width, height;
    uint8_t fill;
  };
  for (const Case& c : {Case{1000, 600, 2}, Case{1000, 700, 3}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(Resize(c.width, c.height));
    screen_->Show(Filled(c.fill), palette, std::span(&cell, 1));
    const int left = (c.width - kPictureWidth) / 2, top = (c.height - kPictureHeight) / 2;
    ASSERT_EQ(screen_->Picture(), (PictureRect{left, top, kPictureWidth, kPictureHeight}));
    const Rgb8 colour = palette[c.fill];
    const unsigned long shown = static_cast<unsigned long>(colour.red) << 16 | colour.green << 8 | colour.blue;
    EXPECT_EQ(ShownPixel(left, top), shown);
    EXPECT_EQ(ShownPixel(left + kPictureWidth - 1, top + kPictureHeight - 1), shown);
    EXPECT_EQ(ShownPixel(left + 400, top + 300), shown);
    EXPECT_EQ(ShownPixel(left - 1, top), 0u);
    EXPECT_EQ(ShownPixel(left, top - 1), 0u);
    EXPECT_EQ(ShownPixel(c.width - 1, c.height - 1), 0u);
  }
}

std::string MemoryName(const ::testing::TestParamInfo<Memory>& info) {
  constexpr std::array<const char*, 5> kNames = {"SharedMemory", "NoSharedMemory", "SharedMemoryTheServerCannotSee",
                                                 "SharedMemoryTooSmall", "SixteenBitColour"};
  return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Displays, X11SurfacePutTest,
                         ::testing::Values(Memory::Shared, Memory::NoExtension, Memory::NotSeenByTheServer,
                                           Memory::TooSmall, Memory::SixteenBitColour),
                         MemoryName);

}  // namespace
