// What the window costs: the CPU of an idle menu, and the time from a key
// event in SDL's queue to the frame that shows it handed to the display. The menu is modelled by its idle pass: look
// for a key, sleep 25 ms, turn the two spinner cells. The window is a real
// X window on Xvfb where that is installed, else SDL's dummy window.
// ORM_WINDOW_IDLE_SECONDS sets how long the idle menu is measured (2 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/console.h"
#include "platform/hosts/window/sdl_video.h"
#include "platform/hosts/window/sdl_window_screen.h"
#include "platform/hosts/window/window_host.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "support/cpu_time.h"
#include "support/fake_host.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "xvfb_display.h"

namespace {

using namespace window_test;
using Clock = std::chrono::steady_clock;

constexpr uint8_t kFirstSpinnerCode = 150;
constexpr int kSpinnerCodes = 14;
constexpr int kSpinnerRow = 3, kKeyRow = 12;
#if defined(__SANITIZE_ADDRESS__)
// The figure that counts is the reader's own build; the checked build runs
// our code two to three times slower.
constexpr double kIdleLimitPercent = 2.5;
#else
constexpr double kIdleLimitPercent = 1.0;
#endif

// The window screen, noting when each drawing of lines was handed over.
class TimedScreen : public WindowScreen {
 public:
  explicit TimedScreen(WindowScreen& screen) : screen_(screen) {}
  void Show(const IndexedImage& frame, const DacPalette& palette,
            std::span<const PictureRect> changed) override {
    screen_.Show(frame, palette, changed);
    const Clock::time_point at = Clock::now();
    std::lock_guard lock(mutex_);
    for (const PictureRect& area : changed) shows_.push_back({at, area.y, area.y + area.height});
  }
  void Invalidate() override { screen_.Invalidate(); }
  void ToggleFullscreen() override { screen_.ToggleFullscreen(); }
  void SetPointerGrab(bool grab) override { screen_.SetPointerGrab(grab); }
  void SetTitle(const std::string& title) override { screen_.SetTitle(title); }
  PictureRect Picture() const override { return screen_.Picture(); }
  void Close() override { screen_.Close(); }

  struct Drawn {
    Clock::time_point at;
    int first_line, end_line;
  };
  std::vector<Drawn> Shows() {
    std::lock_guard lock(mutex_);
    return shows_;
  }

 private:
  WindowScreen& screen_;
  std::mutex mutex_;
  std::vector<Drawn> shows_;
};

class WindowCostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = XvfbDisplay::Start(why_no_xvfb_); }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    if (xvfb_) {
      environment_.Set("DISPLAY", xvfb_->Name());
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    } else {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    std::string error;
    video_ = SdlVideo::Start(SdlVideo::Displays::Any, error);
    ASSERT_NE(video_, nullptr) << error;
    sdl_screen_ = SdlWindowScreen::Open({0, false}, error);
    ASSERT_NE(sdl_screen_, nullptr) << error;
    screen_ = std::make_unique<TimedScreen>(*sdl_screen_);
    host_ = std::make_unique<WindowHost>(*screen_, WindowHostSettings{false, directory_.path()});
    machine_ = std::make_unique<Machine>(*host_);
    binding_ = std::make_unique<MachineBinding>(*machine_);
    StartConsole();
    DrawMenuScreen();
  }

  void TearDown() override {
    binding_.reset();
    machine_.reset();
    host_.reset();
    screen_.reset();
    sdl_screen_.reset();
    video_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  // A full screen of text, a box and the cursor hidden, as the menu has it.
  void DrawMenuScreen() {
    machine_->video.cursor_start = 14;
    machine_->video.cursor_end = 13;
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        PokeScreenCell(column, row, static_cast<uint8_t>('A' + (row + column) % 26), row < 2 ? 0x3F : 0x0F);
      }
    }
  }

  // The menu's idle passes until the time is up; a key read is written to the screen.
  int RunMenu(Clock::time_point until) {
    int passes = 0;
    while (Clock::now() < until) {
      if (ConsoleKeyPressed()) {
        PokeScreenCell(40, kKeyRow, ConsoleReadKey(), 0x1E);
        continue;
      }
      ConsoleDelay(25);
      PokeScreenCell(30, kSpinnerRow, static_cast<uint8_t>(kFirstSpinnerCode + passes % kSpinnerCodes), 0x3F);
      PokeScreenCell(49, kSpinnerRow, static_cast<uint8_t>(kFirstSpinnerCode + kSpinnerCodes - 1 - passes % kSpinnerCodes), 0x3F);
      ++passes;
    }
    return passes;
  }

  std::vector<double> KeyToFrameMs(bool menu);

  const char* Where() const { return xvfb_ ? "an X window on Xvfb" : "SDL's dummy window"; }

  static std::unique_ptr<XvfbDisplay> xvfb_;
  static std::string why_no_xvfb_;
  ScopedEnvironment environment_;  // DISPLAY as it was, back after each test
  TempDir directory_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlWindowScreen> sdl_screen_;
  std::unique_ptr<TimedScreen> screen_;
  std::unique_ptr<WindowHost> host_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<MachineBinding> binding_;
};
std::unique_ptr<XvfbDisplay> WindowCostTest::xvfb_;
std::string WindowCostTest::why_no_xvfb_;

TEST_F(WindowCostTest, AnIdleMenuStaysUnderItsShareOfACore) {
  const char* seconds_text = std::getenv("ORM_WINDOW_IDLE_SECONDS");
  const double seconds = seconds_text != nullptr ? std::max(1.0, std::atof(seconds_text)) : 2.0;
  RunMenu(Clock::now() + std::chrono::milliseconds(200));  // the first, whole frame
  const size_t shows_before = screen_->Shows().size();
  const double cpu_before_ms = CpuTimeMs();
  const auto start = Clock::now();
  const int passes = RunMenu(start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(seconds)));
  const double wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const double cpu_ms = CpuTimeMs() - cpu_before_ms;
  const size_t frames = screen_->Shows().size() - shows_before;
  const double share = cpu_ms / wall_ms * 100;
  std::cout << "idle menu in " << Where() << ": " << cpu_ms << " ms of CPU in " << wall_ms
            << " ms (" << share << " % of a core), " << passes << " idle passes, " << frames
            << " frames drawn\n";
  RecordProperty("idle_cpu_percent", std::to_string(share));
  EXPECT_GT(frames, static_cast<size_t>(passes) / 2) << "the spinner was not drawn";
  EXPECT_LT(share, kIdleLimitPercent);
}

// Types keys spaced apart while the program runs; returns, for each, how long
// until a frame with the key's row went to the display.
std::vector<double> WindowCostTest::KeyToFrameMs(bool menu) {
  constexpr int kKeys = 20;
  std::vector<Clock::time_point> typed(kKeys);
  std::atomic<bool> done{false};
  std::thread typist([&] {
    for (int i = 0; i < kKeys; ++i) {
      // Spaced so that each key meets the spinner at another point of its pass.
      std::this_thread::sleep_for(std::chrono::milliseconds(47 + 13 * (i % 5)));
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.scancode = SDL_SCANCODE_A;
      event.key.keysym.sym = static_cast<SDL_Keycode>('a' + i % 26);
      typed[i] = Clock::now();
      SDL_PushEvent(&event);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
  });
  if (menu) {
    while (!done) RunMenu(Clock::now() + std::chrono::milliseconds(50));
  } else {
    for (int i = 0; i < kKeys; ++i) PokeScreenCell(40, kKeyRow, ConsoleReadKey(), 0x1E);
    ConsoleDelay(20);  // the last key's frame
  }
  typist.join();

  std::vector<double> latencies_ms;
  const std::vector<TimedScreen::Drawn> shows = screen_->Shows();
  for (const Clock::time_point& at : typed) {
    for (const TimedScreen::Drawn& drawn : shows) {
      const bool key_row = drawn.first_line <= kKeyRow * kTextCellHeight &&
                           drawn.end_line > kKeyRow * kTextCellHeight;
      if (drawn.at > at && key_row) {
        latencies_ms.push_back(std::chrono::duration<double, std::milli>(drawn.at - at).count());
        break;
      }
    }
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  return latencies_ms;
}

// Waiting for a key, the program shows it at once; the host adds the event
// wait's wake-up, the row's drawing and its trip to the display.
TEST_F(WindowCostTest, AKeyTheProgramWaitsForIsOnTheScreenAtOnce) {
  RunMenu(Clock::now() + std::chrono::milliseconds(100));
  const std::vector<double> ms = KeyToFrameMs(false);
  ASSERT_EQ(ms.size(), 20u);
  std::cout << "key to frame in " << Where() << ", the program waiting for it: median "
            << ms[10] << " ms, worst " << ms.back() << " ms, best " << ms.front() << " ms\n";
  RecordProperty("key_to_frame_median_ms", std::to_string(ms[10]));
  EXPECT_LT(ms[10], 5.0);
  EXPECT_LT(ms.back(), kFramePeriodUs / 1000.0 + 5);
}

// In the menu a key waits for the idle pass's 25 ms sleep to end, as it did
// on a PC, and its frame can wait a retrace behind a spinner frame.
TEST_F(WindowCostTest, AKeyInTheIdleMenuIsOnTheScreenWithinAPassAndARetrace) {
  RunMenu(Clock::now() + std::chrono::milliseconds(100));
  const std::vector<double> ms = KeyToFrameMs(true);
  ASSERT_EQ(ms.size(), 20u);
  std::cout << "key to frame in " << Where() << ", in the idle menu: median " << ms[10]
            << " ms, worst " << ms.back() << " ms, best " << ms.front() << " ms\n";
  EXPECT_LT(ms.back(), 25 + kFramePeriodUs / 1000.0 + 10);
}

}  // namespace
