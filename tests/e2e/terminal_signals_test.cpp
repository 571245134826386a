// The reader on a pseudo-terminal gives the terminal back whatever signal
// ends or stops it, and lays itself out again when the terminal is resized.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <memory>

#include "hosts/terminal/pty_terminal.h"
#include "hosts/terminal/reader_runs.h"
#include "hosts/terminal/terminal_picture.h"
#include "support/temp_dir.h"

namespace {
// The reader waiting at its title picture, where it stays until a key. The
// terminal is wider than the picture is high, so that the picture's area
// (all of its height) differs from the text screen's (80x25 in the middle).
struct ReaderAtTitle {
  explicit ReaderAtTitle(int rows = 30, int columns = 120) : terminal(rows, columns) {
    PackTestIssue(directory.path());
    process = std::make_unique<ProcessOnTerminal>(
        terminal, std::vector<std::string>{ORM_READER_BINARY, "--host=terminal", "-C", directory.path()},
        TerminalEnvironmentVariables(), directory.path(), directory.path() + "/stderr.txt");
  }
  ProcessOnTerminal& reader() { return *process; }

  bool WaitForPicture() {
    return terminal.WaitFor(
        [](const VtermScreen& screen) {
          const PictureArea area = FitPicture(screen.columns(), screen.rows(), {});
          return screen.AlternateScreen() && area.top == 0 &&
                 !screen.At(0, area.left).default_background &&
                 !screen.At(screen.rows() - 1, area.left + area.columns - 1).default_background;
        },
        10000);
  }

  void ExpectRestored() {
    terminal.WaitQuiet(50);
    terminal.WithScreen([](const VtermScreen& screen) {
      EXPECT_FALSE(screen.AlternateScreen());
      EXPECT_TRUE(screen.CursorVisible());
      EXPECT_EQ(screen.MouseMode(), 0);
    });
    const termios modes = terminal.SlaveModes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_TRUE(modes.c_lflag & ISIG);
    EXPECT_TRUE(modes.c_oflag & OPOST);
  }

  TempDir directory;
  PtyTerminal terminal;
  std::unique_ptr<ProcessOnTerminal> process;
};

struct EndingSignal {
  int number;
  bool by_signal;  // the process ends by that signal, as it would have without a handler
};

class EndingSignals : public testing::TestWithParam<EndingSignal> {};

TEST_P(EndingSignals, GiveTheTerminalBack) {
  ReaderAtTitle run;
  ASSERT_TRUE(run.WaitForPicture());
  kill(run.reader().pid(), GetParam().number);
  const auto status = run.reader().WaitExit();
  ASSERT_TRUE(status);
  if (GetParam().by_signal) {
    EXPECT_EQ(*status, 128 + GetParam().number);
  }
  run.ExpectRestored();
}

// A fatal signal goes on to whoever handled it before (the sanitiser in
// this build), after the terminal is given back.
INSTANTIATE_TEST_SUITE_P(Table, EndingSignals,
                         testing::Values(EndingSignal{SIGTERM, true}, EndingSignal{SIGINT, true},
                                         EndingSignal{SIGHUP, true}, EndingSignal{SIGQUIT, true},
                                         EndingSignal{SIGABRT, true}, EndingSignal{SIGSEGV, false},
                                         EndingSignal{SIGFPE, false}));

// Mouse reports the terminal sent before it had turned reporting off are
// read and dropped, not left for the shell.
TEST(TerminalSignals, LateMouseReportsDoNotReachTheShell) {
  ReaderAtTitle run;
  ASSERT_TRUE(run.WaitForPicture());
  kill(run.reader().pid(), SIGSTOP);
  ASSERT_TRUE(run.reader().WaitStopped());
  for (int i = 0; i < 20; ++i) run.terminal.Type("\x1b[<35;" + std::to_string(i + 1) + ";5M");
  kill(run.reader().pid(), SIGTERM);
  kill(run.reader().pid(), SIGCONT);
  EXPECT_EQ(run.reader().WaitExit(), 128 + SIGTERM);
  run.ExpectRestored();
  int unread = -1;
  ioctl(run.terminal.slave_fd(), FIONREAD, &unread);
  EXPECT_EQ(unread, 0);
}

TEST(TerminalSignals, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  ReaderAtTitle run;
  ASSERT_TRUE(run.WaitForPicture());
  kill(run.reader().pid(), SIGTSTP);
  ASSERT_TRUE(run.reader().WaitStopped());
  run.ExpectRestored();
  kill(run.reader().pid(), SIGCONT);
  EXPECT_TRUE(run.terminal.WaitFor([](const VtermScreen& screen) {
    return screen.AlternateScreen() && !screen.CursorVisible() &&
           screen.MouseMode() == VTERM_PROP_MOUSE_MOVE;
  }));
  EXPECT_FALSE(run.terminal.SlaveModes().c_lflag & ICANON);
  EXPECT_TRUE(run.WaitForPicture()) << "the picture is drawn again";
  kill(run.reader().pid(), SIGTERM);
  EXPECT_EQ(run.reader().WaitExit(), 128 + SIGTERM);
  run.ExpectRestored();
}

TEST(TerminalSignals, APictureIsFittedAgainWhenTheTerminalIsResized) {
  ReaderAtTitle run;
  ASSERT_TRUE(run.WaitForPicture());
  run.terminal.Resize(40, 150);
  const PictureArea area = FitPicture(150, 40, {});
  ASSERT_GT(area.columns, 80);
  EXPECT_TRUE(run.terminal.WaitFor([&area](const VtermScreen& screen) {
    if (screen.columns() != 150) return false;
    const int bottom = area.top + area.rows - 1, right = area.left + area.columns - 1;
    return !screen.At(area.top, area.left).default_background &&
           !screen.At(bottom, right).default_background &&
           (area.left == 0 || screen.At(bottom, area.left - 1).default_background);
  })) << "picture at " << area.left << "," << area.top << " size " << area.columns << "x"
      << area.rows;
  kill(run.reader().pid(), SIGTERM);
  EXPECT_EQ(run.reader().WaitExit(), 128 + SIGTERM);
  run.ExpectRestored();
}
}  // namespace
