// The private run folder of `ormnews PATH` goes when a signal ends the
// reader, and the terminal is given back all the same.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "hosts/terminal/pty_terminal.h"
#include "hosts/terminal/terminal_picture.h"
#include "support/child_process.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

bool Empty(const std::string& folder) { return fs::directory_iterator(folder) == fs::directory_iterator(); }

struct EndingSignal {
  int number;
  bool by_signal;  // the process ends by that signal, as it would have without a handler
};

class RunFolderSignals : public testing::TestWithParam<EndingSignal> {};

TEST_P(RunFolderSignals, RemoveTheRunFolder) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string runs = dir.path() + "/runs";
  fs::create_directories(runs);
  PtyTerminal terminal(25, 80);
  std::vector<std::string> environment = TerminalEnvironmentVariables();
  environment.push_back("TMPDIR=" + runs);
  ProcessOnTerminal reader(
      terminal, {ORM_READER_BINARY, "--host=terminal", dir.path() + "/NEWS0009.ORM"}, environment,
      dir.path(), dir.path() + "/stderr.txt");
  // At the title picture the run folder holds the issue, and the font
  // loader has come and gone.
  ASSERT_TRUE(terminal.WaitFor(
      [](const VtermScreen& screen) {
        const PictureArea area = FitPicture(screen.columns(), screen.rows(), {});
        return screen.AlternateScreen() && !screen.At(area.top, area.left).default_background &&
               !screen.At(area.top + area.rows - 1, area.left + area.columns - 1).default_background;
      },
      10000));
  ASSERT_FALSE(Empty(runs));
  kill(reader.pid(), GetParam().number);
  const auto status = reader.WaitExit();
  ASSERT_TRUE(status);
  if (GetParam().by_signal) {
    EXPECT_EQ(*status, 128 + GetParam().number);
  }
  EXPECT_TRUE(Empty(runs));
  terminal.WaitQuiet(50);
  terminal.WithScreen([](const VtermScreen& screen) { EXPECT_FALSE(screen.AlternateScreen()); });
}

INSTANTIATE_TEST_SUITE_P(Table, RunFolderSignals,
                         testing::Values(EndingSignal{SIGTERM, true}, EndingSignal{SIGINT, true},
                                         EndingSignal{SIGHUP, true}, EndingSignal{SIGSEGV, false}));
}  // namespace

namespace {
struct WindowEnding {
  int number;
  int status;
};

class RunFolderWindowSignals : public testing::TestWithParam<WindowEnding> {};

// The window turns SIGTERM and SIGINT into a request to quit: the reader
// ends as when its window is closed, and the run folder goes with it. A
// signal the window leaves alone ends the process, the folder gone first.
TEST_P(RunFolderWindowSignals, RemoveTheRunFolder) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string runs = dir.path() + "/runs";
  fs::create_directories(runs);
  ChildProcess reader({ORM_READER_BINARY, "--host=window", dir.path() + "/NEWS0009.ORM"},
                                   {{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt}, {"TMPDIR", runs}},
                                   dir.path());
  ASSERT_TRUE(reader.Started());
  // The issue is in place once the run folder holds more than nothing.
  bool in_place = false;
  for (int wait = 0; wait < 500 && !in_place && reader.Running(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const fs::directory_entry& folder : fs::directory_iterator(runs)) {
      in_place = in_place || fs::exists(folder.path() / "NEWS0009.ORM");
    }
  }
  ASSERT_TRUE(in_place) << reader.Stderr();
  reader.Signal(GetParam().number);
  EXPECT_EQ(reader.WaitFor(std::chrono::seconds(20)), GetParam().status) << reader.Stderr();
  EXPECT_TRUE(Empty(runs));
}

INSTANTIATE_TEST_SUITE_P(Table, RunFolderWindowSignals,
                         testing::Values(WindowEnding{SIGTERM, 0}, WindowEnding{SIGINT, 0},
                                         WindowEnding{SIGHUP, 128 + SIGHUP}),
                         [](const testing::TestParamInfo<WindowEnding>& info) {
                           return std::string(sigabbrev_np(info.param.number));
                         });
}  // namespace
