// The window's picture as the X server shows it, read back from the X
// screen (not the reader's own PNG), on displays of 1920x1080 and 1366x768
// under a window manager, full screen and in a window: at 4:3 the picture
// area is 4:3, fills the display's height in full screen, and is sharp;
// square, it is the frame at a whole scale, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "hosts/display/golden_image.h"
#include "hosts/window/picture_layout.h"
#include "hosts/window/reader_runs.h"
#include "hosts/window/xvfb_display.h"
#include "support/child_process.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace window_test;
using std::chrono::milliseconds;

struct AspectCase {
  const char* name;
  int width, height;
  bool fullscreen;
  Aspect aspect;
};

constexpr AspectCase kCases[] = {
    {"Wide4x3FullScreen", 1920, 1080, true, Aspect::FourThree},
    {"Wide4x3Window", 1920, 1080, false, Aspect::FourThree},
    {"Laptop4x3FullScreen", 1366, 768, true, Aspect::FourThree},
    {"Laptop4x3Window", 1366, 768, false, Aspect::FourThree},
    {"WideSquareFullScreen", 1920, 1080, true, Aspect::Square},
    {"WideSquareWindow", 1920, 1080, false, Aspect::Square},
    {"LaptopSquareFullScreen", 1366, 768, true, Aspect::Square},
};

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

const uint8_t* At(const RgbImage& image, int x, int y) {
  return image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
}

// The X screen as the server shows it.
bool GrabScreen(Display* display, RgbImage& image) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* shot = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (shot == nullptr) return false;
  image.width = attributes.width;
  image.height = attributes.height;
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  uint8_t* out = image.rgb.data();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      *out++ = static_cast<uint8_t>(pixel >> 16);
      *out++ = static_cast<uint8_t>(pixel >> 8);
      *out++ = static_cast<uint8_t>(pixel);
    }
  }
  XDestroyImage(shot);
  return true;
}

// What is not black within the area.
Area Lit(const RgbImage& image, const Area& within) {
  int left = within.x + within.width, right = within.x, top = within.y + within.height, bottom = within.y;
  for (int y = within.y; y < within.y + within.height; ++y) {
    for (int x = within.x; x < within.x + within.width; ++x) {
      const uint8_t* pixel = At(image, x, y);
      if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Picture pixels that are not sharp samples of the frame: one inside a
// frame pixel has its colour; one straddling two (or four) blends theirs by
// the share of it each covers, so that every frame pixel shows as wide as
// the others. The picture is larger than the frame: a picture pixel never
// covers more than two frame pixels a way.
int UnsharpPixels(const RgbImage& shown, const Area& picture, const RgbImage& frame) {
  // The share of picture pixel i (of n) beyond the start of its last frame
  // pixel (of m), and that pixel's first and last frame pixels.
  struct Straddle {
    int first, last;
    double beyond;
  };
  const auto straddle = [](int i, int n, int m) {
    const int first = i * m / n;
    const int last = ((i + 1) * m - 1) / n;
    const double beyond = first == last ? 0.0 : static_cast<double>((i + 1) * m - last * n) / m;
    return Straddle{first, last, beyond};
  };
  int unsharp = 0;
  for (int j = 0; j < picture.height; ++j) {
    const Straddle rows = straddle(j, picture.height, frame.height);
    for (int i = 0; i < picture.width; ++i) {
      const Straddle columns = straddle(i, picture.width, frame.width);
      const uint8_t* pixel = At(shown, picture.x + i, picture.y + j);
      for (int c = 0; c < 3; ++c) {
        const auto blend = [&](int line) {
          return At(frame, columns.first, line)[c] * (1 - columns.beyond) +
                 At(frame, columns.last, line)[c] * columns.beyond;
        };
        const double expected = blend(rows.first) * (1 - rows.beyond) + blend(rows.last) * rows.beyond;
        if (std::abs(pixel[c] - expected) > 3.0) {
          ++unsharp;
          break;
        }
      }
    }
  }
  return unsharp;
}

// Picture pixels that differ from the frame repeated by whole numbers.
int PixelsOffTheWholeScale(const RgbImage& shown, const Area& picture, const RgbImage& frame) {
  int off = 0;
  for (int j = 0; j < picture.height; ++j) {
    for (int i = 0; i < picture.width; ++i) {
      const uint8_t* pixel = At(shown, picture.x + i, picture.y + j);
      const uint8_t* expected = At(frame, i * frame.width / picture.width, j * frame.height / picture.height);
      off += !std::equal(pixel, pixel + 3, expected);
    }
  }
  return off;
}

bool HasWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        AnyPropertyType, &type, &format, &items, &left, &data) == Success &&
                     items > 0;
  if (data != nullptr) XFree(data);
  return found;
}

class WindowAspectTest : public ::testing::TestWithParam<AspectCase> {
 protected:
  void SetUp() override {
    for (const char* program : {"xdotool", "openbox"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is not installed";
    }
    const AspectCase& c = GetParam();
    std::string why_not;
    xvfb_ = XvfbDisplay::Start(why_not, {}, std::to_string(c.width) + "x" + std::to_string(c.height));
    if (!xvfb_) GTEST_SKIP() << why_not;
    display_ = XOpenDisplay(xvfb_->Name().c_str());
    ASSERT_NE(display_, nullptr);
    window_manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                     XDisplay(xvfb_->Name()), directory_.path());
    for (int wait = 0; wait < 500 && !HasWindowManager(display_); ++wait) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_TRUE(HasWindowManager(display_)) << "openbox did not start";
    CopySampleIssue(directory_.path());
  }
  void TearDown() override {
    reader_.reset();
    window_manager_.reset();
    if (display_ != nullptr) XCloseDisplay(display_);
    xvfb_.reset();
  }

  // The reader's window, where it lies on the screen.
  Area ReaderWindow() {
    const Finished search = XdoTool(*xvfb_, {"search", "--sync", "--onlyvisible", "--name", "^ormnews"});
    EXPECT_EQ(search.status, 0) << "no window appeared: " << reader_->Stderr();
    const std::string id = search.out.substr(0, search.out.find('\n'));
    // Where the server has the window's inside: a window manager's frame
    // moves it away from where the window itself was placed.
    const Window window = std::strtoul(id.c_str(), nullptr, 10);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    Window child;
    Area area{0, 0, attributes.width, attributes.height};
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &area.x, &area.y, &child);
    return area;
  }

  std::unique_ptr<XvfbDisplay> xvfb_;
  Display* display_ = nullptr;
  TempDir directory_;
  std::unique_ptr<ChildProcess> window_manager_;
  std::unique_ptr<ChildProcess> reader_;
};

TEST_P(WindowAspectTest, ThePictureOnTheXScreenHasItsShapeAndIsSharp) {
  const AspectCase& c = GetParam();
  const Finished headless = RunToEnd(ReaderCommand({"--host=headless", "--keys=", "--screenshot=title.png"}),
                                     NoDisplay(), directory_.path());
  ASSERT_EQ(headless.status, 124) << headless.err;
  RgbImage title;
  std::string error;
  ASSERT_TRUE(ReadPng(directory_.File("title.png"), title, error)) << error;

  std::vector<std::string> arguments = {"--host=window",
                                        c.aspect == Aspect::Square ? "--aspect=square" : "--aspect=4:3"};
  if (c.fullscreen) arguments.push_back("--fullscreen");
  reader_ = std::make_unique<ChildProcess>(ReaderCommand(arguments), XDisplay(xvfb_->Name()),
                                           directory_.path());
  ASSERT_TRUE(reader_->Started());
  Area window = ReaderWindow();
  // The title picture is up once the fade is over: two looks alike.
  RgbImage shown, last;
  Area picture;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline && reader_->Running()) {
    std::this_thread::sleep_for(milliseconds(300));
    window = ReaderWindow();
    ASSERT_TRUE(GrabScreen(display_, shown));
    if (window.width <= 0 || window.x < 0 || window.y < 0 || window.x + window.width > shown.width ||
        window.y + window.height > shown.height) {
      continue;
    }
    picture = Lit(shown, window);
    if (picture.width > 0 && shown.rgb == last.rgb) break;
    last = shown;
  }
  ASSERT_TRUE(reader_->Running()) << reader_->Stderr();
  ASSERT_GT(picture.width, 0) << "nothing shown";
  ASSERT_EQ(shown.rgb, last.rgb) << "the screen never settled";
  SCOPED_TRACE("window " + std::to_string(window.width) + "x" + std::to_string(window.height) + ", picture " +
               std::to_string(picture.width) + "x" + std::to_string(picture.height) + " at " +
               std::to_string(picture.x) + "," + std::to_string(picture.y));
  if (c.fullscreen) {
    EXPECT_EQ(window.width, c.width);
    EXPECT_EQ(window.height, c.height);
  }
  // Centred in the window.
  EXPECT_LE(std::abs((picture.x - window.x) - (window.x + window.width - picture.x - picture.width)), 1);
  EXPECT_LE(std::abs((picture.y - window.y) - (window.y + window.height - picture.y - picture.height)), 1);

  if (c.aspect == Aspect::Square) {
    const int scale = picture.width / kPictureWidth;
    EXPECT_EQ(picture.width, kPictureWidth * scale);
    EXPECT_EQ(picture.height, kPictureHeight * scale);
    EXPECT_EQ(scale, FittingScale(window.width, window.height));
    EXPECT_EQ(PixelsOffTheWholeScale(shown, picture, title), 0);
    return;
  }
  const double shape = static_cast<double>(picture.width) / picture.height;
  EXPECT_NEAR(shape / (4.0 / 3.0), 1.0, 0.005);
  if (c.fullscreen) {
    EXPECT_EQ(picture.height, c.height);
  } else if (c.height >= 2 * kPictureHeight + 100) {
    EXPECT_EQ(picture.height % kPictureHeight, 0) << "a whole vertical factor fits";
  } else {
    EXPECT_GE(picture.width, kPictureWidth);
  }
  EXPECT_EQ(UnsharpPixels(shown, picture, title), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowAspectTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AspectCase>& info) { return info.param.name; });

}  // namespace
