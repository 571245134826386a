// What the window costs, checked so that it holds on a machine of any
// speed or load: an idle menu draws its spinner and sleeps, and every key
// reaches the screen in a frame of its own. The tight figures, the idle
// CPU and the time from a key to its frame, are ormbench's. The window is
// a real X window on Xvfb where that is installed, else SDL's dummy window.
// ORM_WINDOW_IDLE_SECONDS sets how long the idle menu is measured (2 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "support/cpu_time.h"
#include "timed_window.h"

namespace {

using namespace window_test;

constexpr int kKeys = 20;
// Far above any sound figure, far below what a host that spins or that
// polls for keys on a slow timer would show.
constexpr double kIdleMostPercent = 25.0;
constexpr double kKeyToFrameMostMs = 1000.0;

class WindowCostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = XvfbDisplay::Start(why_no_xvfb_); }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(window_.Open(xvfb_.get(), error)) << error;
  }

  const char* Where() const { return xvfb_ ? "an X window on Xvfb" : "SDL's dummy window"; }

  static std::unique_ptr<XvfbDisplay> xvfb_;
  static std::string why_no_xvfb_;
  TimedWindow window_;
};
std::unique_ptr<XvfbDisplay> WindowCostTest::xvfb_;
std::string WindowCostTest::why_no_xvfb_;

TEST_F(WindowCostTest, AnIdleMenuDrawsItsSpinnerAndSleeps) {
  const char* seconds_text = std::getenv("ORM_WINDOW_IDLE_SECONDS");
  const double seconds = seconds_text != nullptr ? std::max(1.0, std::atof(seconds_text)) : 2.0;
  window_.RunMenu(SteadyClock::now() + std::chrono::milliseconds(200));  // the first, whole frame
  const size_t shows_before = window_.screen().Shows().size();
  const double cpu_before_ms = CpuTimeMs();
  const auto start = SteadyClock::now();
  const int passes = window_.RunMenu(start + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(seconds)));
  const double wall_ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
  const double cpu_ms = CpuTimeMs() - cpu_before_ms;
  const size_t frames = window_.screen().Shows().size() - shows_before;
  const double share = cpu_ms / wall_ms * 100;
  std::cout << "idle menu in " << Where() << ": " << cpu_ms << " ms of CPU in " << wall_ms
            << " ms (" << share << " % of a core), " << passes << " idle passes, " << frames
            << " frames drawn\n";
  EXPECT_GT(frames, static_cast<size_t>(passes) / 2) << "the spinner was not drawn";
  EXPECT_LE(passes, static_cast<int>(wall_ms / 25) + 1) << "a pass slept less than its 25 ms";
  EXPECT_LT(share, kIdleMostPercent);
}

// Waiting for a key, the program shows each at once, in a frame with the
// key's row.
TEST_F(WindowCostTest, EachKeyTheProgramWaitsForIsOnTheScreen) {
  window_.RunMenu(SteadyClock::now() + std::chrono::milliseconds(100));
  const std::vector<double> ms = window_.KeyToFrameMs(false, kKeys);
  ASSERT_EQ(ms.size(), static_cast<size_t>(kKeys));
  std::cout << "key to frame in " << Where() << ", the program waiting for it: median "
            << ms[kKeys / 2] << " ms, worst " << ms.back() << " ms\n";
  EXPECT_LT(ms.back(), kKeyToFrameMostMs);
}

// In the menu a key waits for the idle pass's sleep to end, and its frame
// can wait a retrace behind a spinner frame.
TEST_F(WindowCostTest, EachKeyInTheIdleMenuIsOnTheScreen) {
  window_.RunMenu(SteadyClock::now() + std::chrono::milliseconds(100));
  const std::vector<double> ms = window_.KeyToFrameMs(true, kKeys);
  ASSERT_EQ(ms.size(), static_cast<size_t>(kKeys));
  std::cout << "key to frame in " << Where() << ", in the idle menu: median " << ms[kKeys / 2]
            << " ms, worst " << ms.back() << " ms\n";
  EXPECT_LT(ms.back(), kKeyToFrameMostMs);
}

}  // namespace
