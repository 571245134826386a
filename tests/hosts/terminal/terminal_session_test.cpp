#include "hosts/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hosts/terminal/terminal_sequences.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
using Clock = std::chrono::steady_clock;
// How long the restore waits for the answer to its query (the session's own).
constexpr auto kAnswerTimeout = std::chrono::milliseconds(1000);

// A pseudo-terminal whose far end the test plays by hand: what the session
// writes waits on the master side, and what the test writes there is the
// terminal's input.
struct HandTerminal {
  HandTerminal() {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  }
  ~HandTerminal() {
    if (master >= 0) close(master);
    close(slave);
  }
  void Type(std::string_view bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything written to the terminal so far.
  std::string Output() const {
    std::string output;
    std::array<char, 4096> buffer;
    for (pollfd poll_fd{master, POLLIN, 0}; poll(&poll_fd, 1, 0) > 0 && (poll_fd.revents & POLLIN);) {
      const ssize_t count = read(master, buffer.data(), buffer.size());
      if (count <= 0) break;
      output.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return output;
  }
  // As a terminal window closed: the slave side is hung up.
  void HangUp() {
    close(master);
    master = -1;
  }
  termios Modes() const {
    termios modes{};
    tcgetattr(slave, &modes);
    return modes;
  }
  int master = -1, slave = -1;
};

Clock::duration TimeToRestore(TerminalSession& session) {
  const auto start = Clock::now();
  session.Restore();
  return Clock::now() - start;
}

struct DrainCase {
  const char* name;
  std::vector<std::string> pieces;  // the terminal's input, 100 ms apart
  bool answered;
};

class RestoreDrain : public testing::TestWithParam<DrainCase> {};

// The restore asks a terminal that answers queries for its device
// attributes and reads input until that answer has gone by, whatever else
// comes first and however it is cut; what only looks like the answer does
// not end the wait, which then lasts its bound and no longer.
TEST_P(RestoreDrain, WaitsForTheAnswerAndNoLonger) {
  HandTerminal terminal;
  TerminalSession session(terminal.slave, terminal.slave, true);
  std::string error;
  ASSERT_TRUE(session.Start(error)) << error;
  session.SetAnswersQueries(true);
  terminal.Output();
  std::thread typist([&] {
    for (const std::string& piece : GetParam().pieces) {
      terminal.Type(piece);
      usleep(100'000);
    }
  });
  const Clock::duration took = TimeToRestore(session);
  typist.join();
  const std::string output = terminal.Output();
  EXPECT_TRUE(output.ends_with(sequence::kDeviceAttributesQuery)) << testing::PrintToString(output);
  if (GetParam().answered) {
    EXPECT_LT(took, kAnswerTimeout) << "the answer did not end the wait";
  } else {
    EXPECT_GE(took, kAnswerTimeout) << "something else ended the wait";
    EXPECT_LT(took, 5 * kAnswerTimeout);
  }
  EXPECT_TRUE(terminal.Modes().c_lflag & ICANON);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoreDrain,
    testing::Values(DrainCase{"TheAnswer", {"\x1b[?1;2c"}, true},
                    DrainCase{"AfterKeysAndOtherSequences",
                              {"typed\x1bq\x1b[1c\x1b[?6x\x1b[<35;1;1M\x1b[?2026;2$y", "\x1b[?62;4c"}, true},
                    DrainCase{"CutAcrossReads", {"\x1b", "[?6", "2;4", "c"}, true},
                    DrainCase{"NeverGiven", {"\x1b[1c", "\x1b[?1;2x c", "\x1b" "c"}, false},
                    DrainCase{"NothingAtAll", {}, false}),
    [](const testing::TestParamInfo<DrainCase>& info) { return std::string(info.param.name); });

// Signals and input that keep coming while the restore waits: a resize
// again and again, mouse reports as the pointer moves (for the first 300 ms,
// or for ever, as a terminal whose input never stops). Each stops by itself
// after a few seconds, so a restore they hold shows as one that took that long.
class Storm {
 public:
  Storm(const HandTerminal& terminal, bool input_for_ever, std::string_view last_input)
      : restorer_(pthread_self()) {
    resizer_ = std::thread([this] {
      for (int i = 0; i < 800 && !done_; ++i) {
        pthread_kill(restorer_, SIGWINCH);
        usleep(5'000);
      }
    });
    typist_ = std::thread([this, &terminal, input_for_ever, last_input] {
      for (int i = 0; i < (input_for_ever ? 400 : 30) && !done_; ++i) {
        terminal.Type("\x1b[<35;1;1M");
        typed_.push_back(Clock::now());
        usleep(10'000);
      }
      if (!done_ && !last_input.empty()) {
        terminal.Type(last_input);
        typed_.push_back(Clock::now());
      }
    });
  }
  ~Storm() { Stop(); }
  void Stop() {
    done_ = true;
    if (resizer_.joinable()) resizer_.join();
    if (typist_.joinable()) typist_.join();
  }
  // When the input first paused for `quiet`, or ended: a loaded machine may
  // let the typist sleep past its 10 ms, and a pause that long is quiet too.
  Clock::time_point QuietFrom(Clock::duration quiet) {
    Stop();
    for (std::size_t i = 0; i + 1 < typed_.size(); ++i) {
      if (typed_[i + 1] - typed_[i] >= quiet) return typed_[i];
    }
    return typed_.empty() ? Clock::time_point() : typed_.back();
  }

 private:
  pthread_t restorer_;
  std::atomic<bool> done_{false};
  std::thread resizer_, typist_;
  std::vector<Clock::time_point> typed_;  // the typist's own until it is joined
};

// A signal does not cut the wait short: it waits for the answer after the
// reports, or for the reports to end.
TEST(TerminalSession, SignalsDuringTheRestoreDoNotCutItsWaitShort) {
  // How long the restore takes input to have stopped when it waits for no answer.
  constexpr auto kQuiet = std::chrono::milliseconds(30);
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "waiting for the answer" : "waiting for quiet");
    HandTerminal terminal;
    TerminalSession session(terminal.slave, terminal.slave, true);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    session.SetAnswersQueries(answers);
    Storm storm(terminal, false, answers ? "\x1b[?1;2c" : "");
    const auto start = Clock::now();
    session.Restore();
    const auto end = Clock::now();
    // The answer is the last input; without one, the restore may end once
    // the input has paused for its quiet time.
    const auto quiet_from = storm.QuietFrom(answers ? Clock::duration::max() : kQuiet);
    EXPECT_GE(end, quiet_from) << "input still came";
    EXPECT_LT(end - start, kAnswerTimeout);
    EXPECT_TRUE(session.TakeSignals().resized);
  }
}

// Input that never stops, and signals that keep coming, hold the restore
// no longer than its bound, answer or none.
TEST(TerminalSession, InputThatNeverStopsHoldsTheRestoreNoLongerThanItsBound) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "waiting for the answer" : "waiting for quiet");
    HandTerminal terminal;
    TerminalSession session(terminal.slave, terminal.slave, true);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    session.SetAnswersQueries(answers);
    Clock::duration took{};
    {
      const Storm storm(terminal, true, "");
      took = TimeToRestore(session);
    }
    EXPECT_LT(took, kAnswerTimeout + std::chrono::milliseconds(500));
    EXPECT_TRUE(terminal.Modes().c_lflag & ICANON);
  }
}

// A terminal that went away (its window closed) is given up at once: no
// wait for an answer or for quiet, and no fault for the writes that fail.
TEST(TerminalSession, ATerminalThatWentAwayIsGivenUpAtOnce) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "it answered queries" : "it never answered");
    HandTerminal terminal;
    TerminalSession session(terminal.slave, terminal.slave, true);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    session.SetAnswersQueries(answers);
    terminal.HangUp();
    // Back from a stop to a terminal that is gone: nothing to set up again.
    session.Resume();
    EXPECT_LT(TimeToRestore(session), kAnswerTimeout / 2);
    EXPECT_FALSE(session.Active());
  }
}

// The style reported before the reader changed it is given back after the
// rest; one that is no DECSCUSR style is not sent.
TEST(TerminalSession, GivesBackOnlyACursorStyleThatIsOne) {
  struct StyleCase {
    int style;
    std::string sent;
  };
  for (const StyleCase& entry : {StyleCase{2, "\x1b[2 q"}, StyleCase{0, "\x1b[0 q"}, StyleCase{9, "\x1b[9 q"},
                                 StyleCase{10, ""}, StyleCase{kNoCursorStyle, ""}}) {
    SCOPED_TRACE(entry.style);
    HandTerminal terminal;
    TerminalSession session(terminal.slave, terminal.slave, false);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    session.SetCursorStyleToRestore(entry.style);
    terminal.Output();
    session.Restore();
    const std::string output = terminal.Output();
    const std::string restore_end = std::string(sequence::kAlternateScreenOff) + entry.sent;
    EXPECT_TRUE(output.ends_with(restore_end)) << testing::PrintToString(output);
    EXPECT_EQ(output.find(" q"), entry.sent.empty() ? std::string::npos : output.size() - 2);
  }
}

// With no descriptor left for its self-pipe, the session says so and leaves
// the terminal as it was.
TEST(TerminalSession, WithoutADescriptorLeftStartSaysWhyAndChangesNothing) {
  HandTerminal terminal;
  TerminalSession session(terminal.slave, terminal.slave, true);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlimit lowered{64, limit.rlim_max};
  std::vector<int> fillers;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  for (int fd; (fd = dup(terminal.slave)) >= 0;) fillers.push_back(fd);
  std::string error;
  const bool started = session.Start(error);
  for (const int fd : fillers) close(fd);
  setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_FALSE(started);
  EXPECT_EQ(error.rfind("cannot make a pipe: ", 0), 0u) << error;
  EXPECT_FALSE(session.Active());
  EXPECT_TRUE(terminal.Modes().c_lflag & ICANON);
  EXPECT_EQ(terminal.Output(), "");
}

// Every byte reaches an output that takes them; one that refuses them (a
// pipe nobody reads, a full device) is told apart, not waited on for ever.
// Writes `bytes` with WriteAll into a pipe that another thread reads to its
// end, after `first` (run on the reading thread, with the writer's thread):
// whether WriteAll said all went out, and what came out of the pipe.
std::pair<bool, std::string> WrittenThroughAPipe(const std::string& bytes,
                                                  const std::function<void(pthread_t)>& first) {
  std::array<int, 2> pipe_fds{};
  if (pipe(pipe_fds.data()) != 0) throw std::runtime_error("pipe failed");
  const pthread_t writer = pthread_self();
  std::string received;
  std::thread reader([&] {
    first(writer);
    std::array<char, 4096> buffer;
    for (ssize_t count; (count = read(pipe_fds[0], buffer.data(), buffer.size())) > 0;) {
      received.append(buffer.data(), static_cast<std::size_t>(count));
    }
  });
  const bool written = WriteAll(pipe_fds[1], bytes.data(), bytes.size());
  close(pipe_fds[1]);
  reader.join();
  close(pipe_fds[0]);
  return {written, received};
}

TEST(TerminalSession, WriteAllSaysWhetherEveryByteWentOut) {
  const std::string bytes(200'000, 'x');
  {
    const auto [written, received] = WrittenThroughAPipe(bytes, [](pthread_t) {});
    EXPECT_TRUE(written);
    EXPECT_EQ(received, bytes) << "short writes are carried on";
  }
  {
    std::array<int, 2> pipe_fds{};
    ASSERT_EQ(pipe(pipe_fds.data()), 0);
    close(pipe_fds[0]);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_FALSE(WriteAll(pipe_fds[1], bytes.data(), bytes.size()));
    sigaction(SIGPIPE, &previous, nullptr);
    close(pipe_fds[1]);
  }
  TempDir dir;
  if (MakeDevice(dir.File("full"), kMemoryMajor, kFullMinor)) {
    const int fd = open(dir.File("full").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(WriteAll(fd, bytes.data(), bytes.size()));
    close(fd);
  }
}
// A signal the reader was started to ignore (as nohup starts it, or a shell
// without job control) stays ignored while the session runs, also where
// the one who ignored it set SA_SIGINFO; the others give the terminal back.
TEST(TerminalSession, SignalsStartedIgnoredStayIgnored) {
  HandTerminal terminal;
  struct sigaction ignore {}, ignore_with_information {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ignore_with_information = ignore;
  ignore_with_information.sa_flags = SA_SIGINFO;
  std::array<struct sigaction, 3> previous{};
  sigaction(SIGHUP, &ignore, &previous[0]);
  sigaction(SIGTSTP, &ignore, &previous[1]);
  sigaction(SIGQUIT, &ignore_with_information, &previous[2]);
  {
    TerminalSession session(terminal.slave, terminal.slave, true);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    for (const int signal_number : {SIGHUP, SIGTSTP, SIGQUIT, SIGINT, SIGTERM}) {
      struct sigaction now {};
      sigaction(signal_number, nullptr, &now);
      const bool stays = signal_number == SIGHUP || signal_number == SIGTSTP || signal_number == SIGQUIT;
      EXPECT_EQ(now.sa_handler == SIG_IGN, stays) << signal_number;
    }
  }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  sigaction(SIGHUP, &previous[0], nullptr);
  sigaction(SIGTSTP, &previous[1], nullptr);
  sigaction(SIGQUIT, &previous[2], nullptr);
}

// Back from a stop, the terminal is set up again; the modes given back at
// the end are those the shell left while the reader was stopped, unless a
// stop the reader never saw left them raw. A session already given back
// is not set up again.
TEST(TerminalSession, ResumingSetsTheTerminalUpAgainAndKeepsTheShellsModes) {
  for (const bool shell_changed_modes : {true, false}) {
    SCOPED_TRACE(shell_changed_modes ? "the shell's modes" : "still raw");
    HandTerminal terminal;
    const termios original = terminal.Modes();
    TerminalSession session(terminal.slave, terminal.slave, true);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    termios shells = original;
    shells.c_lflag &= ~static_cast<tcflag_t>(ECHOK);
    shells.c_cc[VERASE] = 0x08;
    if (shell_changed_modes) {
      ASSERT_EQ(tcsetattr(terminal.slave, TCSANOW, &shells), 0);
    }
    terminal.Output();
    session.Resume();
    EXPECT_FALSE(terminal.Modes().c_lflag & ICANON) << "raw again";
    EXPECT_NE(terminal.Output().find(sequence::kAlternateScreenOn), std::string::npos);
    session.Restore();
    const termios given_back = terminal.Modes();
    const termios& want = shell_changed_modes ? shells : original;
    EXPECT_EQ(given_back.c_lflag, want.c_lflag);
    EXPECT_EQ(given_back.c_cc[VERASE], want.c_cc[VERASE]);
    terminal.Output();
    session.Resume();
    EXPECT_EQ(terminal.Output(), "") << "set up after the end";
    EXPECT_TRUE(terminal.Modes().c_lflag & ICANON);
  }
}

void NoteSignal(int) {}

// A write cut short by a signal (one whose handler does not restart calls)
// goes on where it stopped.
TEST(TerminalSession, WriteAllGoesOnAcrossInterruptions) {
  struct sigaction note {}, previous {};
  note.sa_handler = NoteSignal;
  sigemptyset(&note.sa_mask);
  sigaction(SIGUSR1, &note, &previous);
  std::string bytes;
  for (int i = 0; i < 300'000; ++i) bytes += static_cast<char>('a' + i % 26);
  const auto [written, received] = WrittenThroughAPipe(bytes, [](pthread_t writer) {
    // While the pipe is full, the writer is interrupted again and again.
    for (int i = 0; i < 40; ++i) {
      pthread_kill(writer, SIGUSR1);
      usleep(2'000);
    }
  });
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_TRUE(written);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes);
}
}  // namespace
