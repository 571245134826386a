/*
 * Shows the emulated PC in a window and feeds it the window's events. Present asks the pacing what
 * is due, Draw rasterises that part into frame_ and passes it to the screen with the palette.
 * Events go from SDL's queue through DrainEvents to Handle, whose result tells whether the machine
 * got input; WaitForInput hands the host itself to WaitPaced as the screen to draw, poll and sleep
 * with. Closing the window or dropping a readable issue leaves by an exception, so callers of the
 * input methods must let it pass.
 */
#include "hosts/window/window_host.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "pc/clock.h"
#include "hosts/input/issue_file.h"
#include "hosts/display/screenshot.h"
#include "hosts/text/article_on_screen.h"
#include "hosts/text/screen_text.h"
#include "hosts/window/sdl_keys.h"
#include "hosts/window/window_hotkeys.h"
#include "pc/machine.h"
#include "pc/mouse_input.h"
#include "pc/pc_facts.h"
#include "pc/program_exit.h"
#include "pc/video_mode.h"

namespace {
constexpr uint64_t kFetchIntervalUs = 1000;
constexpr const char* kTitle = "ormnews";
constexpr const char* kGrabbedTitle = "ormnews - Ctrl+Alt+G lets the pointer go";
constexpr int kMaxScreenshots = 999;

std::string ScreenshotName(int number) {
  char name[32];
  // Padded to three digits: 7 gives ormnews-007.png.
  std::snprintf(name, sizeof name, "ormnews-%03d.png", number);
  return name;
}
}  // namespace

WindowHost::WindowHost(WindowScreen& screen, WindowHostSettings settings)
    : screen_(screen), settings_(std::move(settings)), pacing_(kDrawIntervalUs) {
  // Keys arrive as key presses; typed text would only repeat them.
  SDL_StopTextInput();
}

void WindowHost::Present(Machine& machine) {
  // One reading of the clock serves the question, the drawing and the note that it was drawn, so
  // the time spent drawing does not shift the pacing.
  const uint64_t now_us = machine.clock.NowUs();
  if (const std::optional<FrameChange> change = pacing_.Due(machine, now_us)) {
    Draw(machine, now_us, *change);
    pacing_.Drawn(machine, now_us);
  }
}

void WindowHost::Draw(Machine& machine, uint64_t now_us, const FrameChange& change) {
  const RasterInput input = FrameWatch::Input(machine, now_us);
  std::vector<PictureRect> changed;
  if (change.whole) {
    // Rasterised first, since the rectangle below takes the frame's size from the result.
    RasteriseFrame(input, frame_);
    changed.push_back({0, 0, frame_.width, frame_.height});
  } else {
    for (const FrameChange::RowRun run : change.RowRuns()) {
      // Whole rows are rasterised, but only the columns that changed are reported to the screen.
      RasteriseTextRows(input, run.first, run.end, frame_);
      for (int row = run.first; row < run.end; ++row) {
        const ColumnSpan span = change.rows[row];
        const PictureRect cells{span.first * kTextCellWidth, row * kTextCellHeight,
                                (span.end - span.first) * kTextCellWidth, kTextCellHeight};
        // Rows below with the same columns go in one piece.
        if (!changed.empty() && changed.back().x == cells.x && changed.back().width == cells.width &&
            changed.back().y + changed.back().height == cells.y) {
          // Rows 3, 4 and 5 that each changed in columns 10 to 12 become one rectangle three cells
          // high.
          changed.back().height += kTextCellHeight;
        } else {
          changed.push_back(cells);
        }
      }
    }
  }
  // A new DAC leaves the registers drawn as they are: the screen recolours
  // them from the palette.
  frame_colours_ = DacColours(machine.video);
  // The list may be empty when only the palette changed; the call is still needed for the
  // recolouring.
  screen_.Show(frame_, frame_colours_, changed);
}

void WindowHost::PumpInput(Machine& machine) { DrainEvents(machine); }

void WindowHost::FetchedJustNow(const Machine& machine) {
  next_fetch_us_ = machine.clock.NowUs() + kFetchIntervalUs;
}

bool WindowHost::DrainEvents(Machine& machine) {
  // Asking the display for events costs system calls, and a program polling
  // the keyboard asks thousands of times a second: once a millisecond is
  // enough. SDL's own waits fetch events into the queue as they come.
  const uint64_t now_us = machine.clock.NowUs();
  if (now_us >= next_fetch_us_) {
    SDL_PumpEvents();
    next_fetch_us_ = now_us + kFetchIntervalUs;
  }
  bool input = false;
  SDL_Event event;
  // Unlike SDL_PollEvent, this takes from the queue without asking the display, which keeps to the
  // limit above.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    // Handle stands first so that it runs for every event; the other way round, || would skip it
    // after the first input.
    input = Handle(machine, event) || input;
  }
  return input;
}

void WindowHost::WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) {
  WaitPaced(machine, pacing_, *this, deadline_us);
}

void WindowHost::SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) {
  if (!left_us) {
    // With no deadline, sleeps until an event comes. The null pointer leaves the event in the
    // queue for DrainEvents.
    SDL_WaitEvent(nullptr);
    FetchedJustNow(machine);
  } else if (screen_.EventDescriptor() >= 0) {
    SleepOnDisplay(*left_us);
    FetchedJustNow(machine);
  } else if (*left_us >= 1000) {
    // Rounded down so as not to sleep past the deadline: 2700 us waits 2 ms.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(*left_us / 1000));
    FetchedJustNow(machine);
  } else {
    // Below SDL's millisecond: a short sleep, too short to miss a key.
    std::this_thread::sleep_for(std::chrono::microseconds(*left_us));
  }
}

// One sleep to the microsecond, where SDL's own waits would take a whole
// millisecond and a sleep for the rest. Events the display library has
// read already are fetched first: they would not wake the descriptor.
void WindowHost::SleepOnDisplay(uint64_t left_us) {
  SDL_PumpEvents();
  // Counts without taking anything: events already queued end the sleep before it begins.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  pollfd display{screen_.EventDescriptor(), POLLIN, 0};
  // Split into seconds and nanoseconds: 1,500,000 us gives 1 s and 500,000,000 ns.
  const timespec timeout{static_cast<time_t>(left_us / 1'000'000), static_cast<long>(left_us % 1'000'000 * 1000)};
  // The result is not needed: after input, a timeout or a signal alike, the pump below fetches
  // whatever has come.
  ppoll(&display, 1, &timeout, nullptr);
  SDL_PumpEvents();
}

bool WindowHost::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Thrown from inside the event loop, so it ends a wait or a keyboard poll at once.
      throw ProgramExit{0, EndReason::WindowClosed};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit{0, EndReason::WindowClosed};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          screen_.Invalidate();
          // Invalidate makes this a full redraw despite the empty list. The kept frame and colours
          // are enough, without rasterising again; a width of 0 means nothing has been drawn yet.
          if (frame_.width != 0) screen_.Show(frame_, frame_colours_, {});
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYDOWN:
      return HandleKey(machine, event.key);
    case SDL_DROPFILE:
      HandleDrop(event.drop.file);
      return false;
    case SDL_MOUSEMOTION: {
      if (!settings_.mouse) return false;
      // Asked for at each motion, since the window may have been resized in between.
      const PictureRect picture = screen_.Picture();
      const MouseMotionScaler::Mickeys mickeys =
          mouse_motion_.Convert(event.motion.xrel, event.motion.yrel, picture.width, picture.height);
      // A motion that comes to no whole mickey is not input and must not end a wait.
      if (mickeys.x == 0 && mickeys.y == 0) return false;
      MouseMotionMickeys(machine, mickeys.x, mickeys.y);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!settings_.mouse) return false;
      const std::optional<int> button = DriverButton(event.button.button);
      // Buttons without a number in the mouse driver are dropped.
      if (!button) return false;
      MouseButtonChange(machine, *button, event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    default:
      return false;
  }
}

bool WindowHost::HandleKey(Machine& machine, const SDL_KeyboardEvent& key) {
  switch (HotkeyFor(key.keysym)) {
    case Hotkey::ToggleFullscreen:
      // A repeat is still swallowed but does nothing; otherwise holding the keys would flip the
      // window back and forth.
      if (!key.repeat) screen_.ToggleFullscreen();
      return false;
    case Hotkey::Screenshot:
      if (!key.repeat) SaveScreenshot(machine);
      return false;
    case Hotkey::TogglePointerGrab:
      if (!key.repeat && settings_.mouse) {
        pointer_grabbed_ = !pointer_grabbed_;
        screen_.SetPointerGrab(pointer_grabbed_);
        screen_.SetTitle(pointer_grabbed_ ? kGrabbedTitle : kTitle);
      }
      return false;
    case Hotkey::CopyScreen:
    case Hotkey::CopyArticle:
      // Both copy keys share this branch, so the hotkey is asked for again to tell them apart.
      if (!key.repeat) CopyText(machine, HotkeyFor(key.keysym) == Hotkey::CopyArticle);
      return false;
    case Hotkey::None:
      break;
  }
  // Only keys that are no hotkey get here. Repeats are let through, so a held key repeats in the
  // machine too.
  const std::optional<KeyPair> pair = BiosKeyFor(key.keysym);
  if (!pair) return false;
  machine.DeliverKey(*pair);
  return true;
}

bool WindowHost::ShowStatus(const std::string& text) {
  if (text.empty()) {
    // While the pointer is grabbed, the plain title is the one that tells how to release it.
    screen_.SetTitle(pointer_grabbed_ ? kGrabbedTitle : kTitle);
  } else {
    screen_.SetTitle(std::string(kTitle) + " - " + text);
  }
  return true;
}

void WindowHost::HandleDrop(char* dropped) {
  const std::string path = dropped != nullptr ? dropped : "";
  // Freed as soon as it is copied, because the way out below may be a throw.
  SDL_free(dropped);
  const IssueFile issue = FindReadableIssueFile(path);
  if (issue.data_file.empty()) {
    // The issue being read goes on.
    std::cerr << "ormnews: " << issue.problem << '\n';
    screen_.SetTitle(std::string(kTitle) + " - " + issue.problem);
    return;
  }
  // Clears an earlier problem from the title before the throw leaves this method.
  screen_.SetTitle(pointer_grabbed_ ? kGrabbedTitle : kTitle);
  throw OpenIssueRequest{issue.data_file};
}

void WindowHost::SaveScreenshot(const Machine& machine) {
  const std::filesystem::path directory(settings_.screenshot_directory);
  for (int number = 1; number <= kMaxScreenshots; ++number) {
    const std::filesystem::path path = directory / ScreenshotName(number);
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as a taken name and is not
    // written through. If the look itself fails, the name passes as free and the write reports the
    // trouble.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
    std::string message;
    if (WriteScreenshot(machine, path.string(), message)) {
      screen_.SetTitle(std::string(kTitle) + " - saved " + path.string());
    } else {
      std::cerr << "ormnews: " << message << '\n';
    }
    // One attempt only: a failed write does not move on to the next number. With 001 and 003
    // present, 002 is the one tried.
    return;
  }
  std::cerr << "ormnews: no screenshot written: " << directory.string() << " holds "
            << kMaxScreenshots << " already\n";
}

void WindowHost::CopyText(const Machine& machine, bool whole_article) {
  const TextScreen screen{TextCells(machine), FontName(settings_.font, machine) == "program"};
  const char* what = whole_article ? "the article" : "the screen's text";
  // In graphics mode the screen holds no character cells to read.
  if (machine.video.mode == kGraphicsMode) {
    screen_.SetTitle(std::string(kTitle) + " - a picture has no text to copy");
    return;
  }
  const std::optional<std::string> text =
      whole_article ? ArticleTextOnScreen(screen) : std::optional<std::string>(JoinedRows(ScreenTextRows(screen)));
  // Only the article can be missing; the screen's text always has a value, even if blank.
  if (!text) {
    screen_.SetTitle(std::string(kTitle) + " - no article on the screen to copy");
  } else if (!screen_.SetClipboardText(*text)) {
    std::cerr << "ormnews: the clipboard did not take " << what << ": " << SDL_GetError() << '\n';
  } else {
    screen_.SetTitle(std::string(kTitle) + " - copied " + what);
  }
}

void WindowHost::Finish(Machine&) {
  // Before Close, since the screen needs its window to release the pointer.
  if (pointer_grabbed_) screen_.SetPointerGrab(false);
  screen_.Close();
}
