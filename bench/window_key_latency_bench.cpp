// How long a key takes from SDL's queue to the frame that shows it handed
// to the display, in the window host in this process: while the program
// waits for the key, and in the idle menu. The window is a real X window
// on Xvfb where that is installed, else SDL's dummy window. Each figure
// with a goal is printed with it in the row's label, and whether it was met.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "goal_verdicts.h"
#include "pc/clock.h"
#include "timed_window.h"

namespace {
using window_test::SteadyClock;

constexpr int kKeys = 20;
constexpr double kFrameMs = static_cast<double>(kFramePeriodUs) / 1000.0;
// The goals: a key the program waits for is drawn at once, the host adding
// its wake-up and the row's trip to the display; in the menu a key waits
// for the idle pass's 25 ms sleep, as it did on a PC, and can wait a
// retrace behind a spinner frame.
constexpr double kWaitingMedianGoalMs = 5.0, kWaitingWorstGoalMs = kFrameMs + 5;
constexpr double kMenuWorstGoalMs = 25 + kFrameMs + 10;

const window_test::XvfbDisplay* Display() {
  static std::string why_not;
  static const std::unique_ptr<window_test::XvfbDisplay> display = window_test::XvfbDisplay::Start(why_not);
  return display.get();
}

void KeyToFrame(benchmark::State& state, bool menu) {
  for (auto _ : state) {
    window_test::TimedWindow window;
    std::string error;
    if (!window.Open(Display(), error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    window.RunMenu(SteadyClock::now() + std::chrono::milliseconds(100));  // the first, whole frame
    const std::vector<double> ms = window.KeyToFrameMs(menu, kKeys);
    if (ms.size() != static_cast<size_t>(kKeys)) {
      state.SkipWithError("a key never reached the screen");
      return;
    }
    const double median = ms[kKeys / 2], worst = ms.back();
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["best_ms"] = ms.front();
    const std::string where = Display() != nullptr ? "Xvfb: " : "dummy window: ";
    state.SetLabel(where + (menu ? Verdicts({{"worst_ms", worst, kMenuWorstGoalMs}})
                                 : Verdicts({{"median_ms", median, kWaitingMedianGoalMs},
                                             {"worst_ms", worst, kWaitingWorstGoalMs}})));
  }
}
BENCHMARK_CAPTURE(KeyToFrame, ProgramWaiting, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(KeyToFrame, IdleMenu, true)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
