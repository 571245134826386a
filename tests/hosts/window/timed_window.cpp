/*
 * Runs a console program on an SDL window and measures how many milliseconds pass between a key
 * event being pushed and the next draw that covers the row where the key is echoed. The window
 * host draws through a wrapper that logs the time and line range of each changed area. A second
 * thread types while the calling thread runs the console, and the two logs are matched once the
 * typing thread has been joined. Open has to succeed before anything is measured.
 */
#include "timed_window.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "pc/console.h"
#include "pc/memory.h"
#include "support/fake_host.h"

namespace window_test {
namespace {
constexpr uint8_t kFirstSpinnerCode = 150;
constexpr int kSpinnerCodes = 14;
constexpr int kSpinnerRow = 3, kKeyRow = 12;
}  // namespace

void TimedScreen::Show(const IndexedImage& frame, const DacPalette& palette,
                       std::span<const PictureRect> changed) {
  // The time is taken after the inner draw returns, so a latency includes the drawing itself.
  screen_.Show(frame, palette, changed);
  const SteadyClock::time_point at = SteadyClock::now();
  std::lock_guard lock(mutex_);
  // The end line is exclusive, and a draw with no changed areas leaves no entry.
  for (const PictureRect& area : changed) shows_.push_back({at, area.y, area.y + area.height});
}

std::vector<TimedScreen::Drawn> TimedScreen::Shows() {
  std::lock_guard lock(mutex_);
  return shows_;
}

bool TimedWindow::Open(const XvfbDisplay* xvfb, std::string& error) {
  // Override priority makes the hint win over SDL_VIDEODRIVER in the environment.
  if (xvfb != nullptr) {
    environment_.Set("DISPLAY", xvfb->Name());
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  } else {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  video_ = SdlVideo::Start(SdlVideo::Displays::Any, error);
  if (video_ == nullptr) return false;
  sdl_screen_ = SdlWindowScreen::Open({0, false}, error);
  if (sdl_screen_ == nullptr) return false;
  screen_ = std::make_unique<TimedScreen>(*sdl_screen_);
  host_ = std::make_unique<WindowHost>(*screen_, WindowHostSettings{false, directory_.path()});
  machine_ = std::make_unique<Machine>(*host_);
  binding_ = std::make_unique<MachineBinding>(*machine_);
  StartConsole();
  machine_->video.cursor_start = 14;
  machine_->video.cursor_end = 13;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      PokeScreenCell(column, row, static_cast<uint8_t>('A' + (row + column) % 26), row < 2 ? 0x3F : 0x0F);
    }
  }
  return true;
}

TimedWindow::~TimedWindow() {
  // Users go before what they use: the wrapper holds a reference to the SDL screen, whose window
  // must go before the video stops.
  binding_.reset();
  machine_.reset();
  host_.reset();
  screen_.reset();
  sdl_screen_.reset();
  video_.reset();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

int TimedWindow::RunMenu(SteadyClock::time_point until) {
  int passes = 0;
  while (SteadyClock::now() < until) {
    // A waiting key is echoed at once and skips the delay; one arriving during the 25 ms delay
    // waits for it to end.
    if (ConsoleKeyPressed()) {
      PokeScreenCell(40, kKeyRow, ConsoleReadKey(), 0x1E);
      continue;
    }
    ConsoleDelay(25);
    // The two spinners run in opposite directions: pass 0 shows 150 and 163, pass 13 shows 163 and
    // 150.
    PokeScreenCell(30, kSpinnerRow, static_cast<uint8_t>(kFirstSpinnerCode + passes % kSpinnerCodes), 0x3F);
    PokeScreenCell(49, kSpinnerRow,
                   static_cast<uint8_t>(kFirstSpinnerCode + kSpinnerCodes - 1 - passes % kSpinnerCodes), 0x3F);
    ++passes;
  }
  return passes;
}

std::vector<double> TimedWindow::KeyToFrameMs(bool menu, int keys) {
  std::vector<SteadyClock::time_point> typed(static_cast<size_t>(keys));
  std::atomic<bool> done{false};
  std::thread typist([&] {
    for (int i = 0; i < keys; ++i) {
      // Spaced so that each key meets the spinner at another point of its pass.
      std::this_thread::sleep_for(std::chrono::milliseconds(47 + 13 * (i % 5)));
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.scancode = SDL_SCANCODE_A;
      event.key.keysym.sym = static_cast<SDL_Keycode>('a' + i % 26);
      typed[static_cast<size_t>(i)] = SteadyClock::now();
      SDL_PushEvent(&event);
    }
    // Leaves the menu time to draw the last key before its loop is told to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = true;
  });
  if (menu) {
    while (!done) RunMenu(SteadyClock::now() + std::chrono::milliseconds(50));
  } else {
    for (int i = 0; i < keys; ++i) PokeScreenCell(40, kKeyRow, ConsoleReadKey(), 0x1E);
    ConsoleDelay(20);  // the last key's frame
  }
  typist.join();

  std::vector<double> latencies_ms;
  const std::vector<TimedScreen::Drawn> shows = screen_->Shows();
  for (const SteadyClock::time_point& at : typed) {
    for (const TimedScreen::Drawn& drawn : shows) {
      const bool key_row = drawn.first_line <= kKeyRow * kTextCellHeight &&
                           drawn.end_line > kKeyRow * kTextCellHeight;
      // Only the first later draw counts; a key without one adds no value, so the result can be
      // shorter than the number of keys.
      if (drawn.at > at && key_row) {
        latencies_ms.push_back(std::chrono::duration<double, std::milli>(drawn.at - at).count());
        break;
      }
    }
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  return latencies_ms;
}

}  // namespace window_test
