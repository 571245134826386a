#include "hosts/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "hosts/terminal/terminal_sequences.h"
#include "pc/created_files.h"

namespace {
// Every part of the terminal the reader changes, given back, in this order:
// a string or sequence a signal cut short is ended first, as anything after
// it would be taken as part of it; then a frame cut short, the margins, the
// colours and the mouse reports; the alternate screen is cleared (the Linux
// console has none: its only screen is cleared for the final text) and left.
const std::string kRestoreBytes = [] {
  using namespace sequence;
  std::string bytes;
  for (std::string_view part :
       {kEndCutShort, kEndSynchronized, kLeftRightMarginsOff, kWholeScreenScrolls, kResetPen,
        kMouseReportsOff, kCursorHome, kEraseScreen, kAutowrapOn, kShowCursor,
        kAlternateScreenOff}) {
    bytes += part;
  }
  return bytes;
}();

// How long a drain may take: waiting for the answer to its query, or
// without one gathering whatever is still arriving until it is quiet. A
// terminal whose input never stops, or signals that keep coming, hold it
// no longer than that.
constexpr int kDrainTimeoutMs = 1000;
constexpr int kSignalDrainTimeoutMs = 200;
constexpr int kDrainQuietMs = 30;

constexpr auto kEndingSignals = std::to_array<int>({SIGINT, SIGTERM, SIGHUP, SIGQUIT});
constexpr auto kFatalSignals = std::to_array<int>({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS});
constexpr auto kHandledSignals = std::to_array<int>({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS,
                                                    SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTSTP, SIGCONT,
                                                    SIGWINCH});
static_assert(kEndingSignals.size() == 4 && kFatalSignals.size() == 6 &&
              kHandledSignals.size() == 13);

// What the handlers need, prepared before any of them can run.
struct HandlerState {
  int input_fd = -1;
  int output_fd = -1;
  int wake_write_fd = -1;
  termios saved{};
  std::atomic<bool> set_up{false};
  std::atomic<bool> answers_queries{false};
  std::atomic<int> cursor_style{kNoCursorStyle};  // DECSCUSR to give back
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  std::array<struct sigaction, 65> previous{};
};
HandlerState g_state;
static_assert(std::atomic<bool>::is_always_lock_free);

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(g_state.wake_write_fd, &byte, 1);
}

// Milliseconds of the monotonic clock. Async-signal-safe.
int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

// Reads and throws away input until the answer to a device-attributes query
// (CSI ? ... c) has gone by, or the time is up. Async-signal-safe.
void DrainUntilAnswer(int fd, int timeout_ms) {
  enum class Scan { Text, Esc, Csi, Private } scan = Scan::Text;
  std::array<char, 256> buffer;
  const int64_t give_up_ms = NowMs() + timeout_ms;
  for (int64_t left_ms; (left_ms = give_up_ms - NowMs()) > 0;) {
    pollfd poll_fd{fd, POLLIN, 0};
    const int ready = poll(&poll_fd, 1, static_cast<int>(left_ms));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (poll_fd.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count <= 0) return;
    for (ssize_t i = 0; i < count; ++i) {
      const char c = buffer[i];
      switch (scan) {
        case Scan::Text: scan = c == '\x1b' ? Scan::Esc : Scan::Text; break;
        case Scan::Esc: scan = c == '[' ? Scan::Csi : Scan::Text; break;
        case Scan::Csi: scan = c == '?' ? Scan::Private : Scan::Text; break;
        case Scan::Private:
          if (c == 'c') return;
          if (!((c >= '0' && c <= '9') || c == ';')) scan = Scan::Text;
          break;
      }
    }
  }
}

// Reads and throws away input until it has been quiet for a while, or the
// time is up. Async-signal-safe.
void DrainUntilQuiet(int fd, int timeout_ms) {
  std::array<char, 256> buffer;
  const int64_t give_up_ms = NowMs() + timeout_ms;
  for (int64_t quiet_since_ms = NowMs();;) {
    const int64_t left_ms = std::min(quiet_since_ms + kDrainQuietMs, give_up_ms) - NowMs();
    if (left_ms <= 0) return;
    pollfd poll_fd{fd, POLLIN, 0};
    const int ready = poll(&poll_fd, 1, static_cast<int>(left_ms));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (poll_fd.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
    if (read(fd, buffer.data(), buffer.size()) <= 0) return;
    quiet_since_ms = NowMs();
  }
}

// CSI style SP q, for a style of one digit. Async-signal-safe.
void WriteCursorStyle(int style) {
  if (style < 0 || style > 9) return;
  const std::array<char, 6> bytes = {'\x1b', '[', static_cast<char>('0' + style), ' ', 'q'};
  WriteAll(g_state.output_fd, bytes.data(), 5);
}

// Gives the terminal back. Only async-signal-safe calls.
void RestoreTerminal(int drain_timeout_ms) {
  if (!g_state.set_up.exchange(false)) return;
  const int saved_errno = errno;
  WriteAll(g_state.output_fd, kRestoreBytes.data(), kRestoreBytes.size());
  WriteCursorStyle(g_state.cursor_style);
  if (g_state.answers_queries) {
    const std::string_view query = sequence::kDeviceAttributesQuery;
    WriteAll(g_state.output_fd, query.data(), query.size());
    DrainUntilAnswer(g_state.input_fd, drain_timeout_ms);
  } else {
    DrainUntilQuiet(g_state.input_fd, drain_timeout_ms);
  }
  // Waiting for the output to drain can be cut short by another signal.
  while (tcsetattr(g_state.input_fd, TCSAFLUSH, &g_state.saved) != 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

void SetAction(int signal_number, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void SetDefault(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void OnEndingSignal(int signal_number, siginfo_t*, void*) {
  RemoveCreatedFiles();
  RestoreTerminal(kSignalDrainTimeoutMs);
  // Whoever handled it before (the run folder's removal, or the default
  // end) takes over; the handler runs with the signal unblocked.
  sigaction(signal_number, &g_state.previous[signal_number], nullptr);
  raise(signal_number);
}

void OnFatalSignal(int signal_number, siginfo_t* info, void*) {
  RestoreTerminal(kSignalDrainTimeoutMs);
  // Whoever handled it before (a sanitiser's report, or the default core
  // dump) takes over: a fault happens again on return, a sent signal is sent again.
  sigaction(signal_number, &g_state.previous[signal_number], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void OnStop(int, siginfo_t*, void*);

void OnContinue(int, siginfo_t*, void*) {
  g_state.continued = true;
  Wake();
}

void OnStop(int signal_number, siginfo_t*, void*) {
  const bool was_set_up = g_state.set_up;
  RestoreTerminal(kSignalDrainTimeoutMs);
  SetDefault(signal_number);
  raise(signal_number);  // stops here until SIGCONT
  SetAction(signal_number, OnStop, SA_NODEFER);
  if (was_set_up) {
    g_state.continued = true;
    Wake();
  }
}

void OnResize(int, siginfo_t*, void*) {
  g_state.resized = true;
  Wake();
}

termios RawMode(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                         ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  // Reads return at once with what there is.
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  return mode;
}
}  // namespace

bool WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

TerminalSession::TerminalSession(int input_fd, int output_fd, bool mouse)
    : input_fd_(input_fd), output_fd_(output_fd), mouse_(mouse) {
  using namespace sequence;
  setup_ = std::string(kAlternateScreenOn) + std::string(kHideCursor) + std::string(kAutowrapOff);
  if (mouse_) setup_ += kMouseReportsOn;
  setup_ += kClearScreen;
}

TerminalSession::~TerminalSession() {
  Restore();
  if (wake_read_fd_ >= 0) {
    for (int signal_number : kHandledSignals) {
      sigaction(signal_number, &g_state.previous[signal_number], nullptr);
    }
    close(wake_read_fd_);
    close(g_state.wake_write_fd);
    g_state.wake_write_fd = -1;
  }
}

bool TerminalSession::Start(std::string& error) {
  termios saved{};
  if (tcgetattr(input_fd_, &saved) != 0) {
    error = std::string("the terminal's settings cannot be read: ") + std::strerror(errno);
    return false;
  }
  std::array<int, 2> pipe_fds{};
  if (pipe2(pipe_fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  wake_read_fd_ = pipe_fds[0];
  g_state.wake_write_fd = pipe_fds[1];
  g_state.input_fd = input_fd_;
  g_state.output_fd = output_fd_;
  g_state.saved = saved;
  g_state.answers_queries = false;
  g_state.cursor_style = kNoCursorStyle;
  for (int signal_number : kHandledSignals) {
    sigaction(signal_number, nullptr, &g_state.previous[signal_number]);
  }
  // A signal the reader was started to ignore stays ignored, whatever flags
  // came with the disposition.
  auto ignored = [](int signal_number) { return g_state.previous[signal_number].sa_handler == SIG_IGN; };
  for (int signal_number : kEndingSignals) {
    if (!ignored(signal_number)) SetAction(signal_number, OnEndingSignal, SA_NODEFER);
  }
  for (int signal_number : kFatalSignals) {
    SetAction(signal_number, OnFatalSignal, SA_NODEFER | SA_ONSTACK);
  }
  if (!ignored(SIGTSTP)) SetAction(SIGTSTP, OnStop, SA_NODEFER);
  SetAction(SIGCONT, OnContinue, SA_RESTART);
  SetAction(SIGWINCH, OnResize, SA_RESTART);
  Enter();
  return true;
}

void TerminalSession::Enter() {
  const termios raw = RawMode(g_state.saved);
  tcsetattr(input_fd_, TCSANOW, &raw);
  g_state.set_up = true;
  active_ = true;
  WriteAll(output_fd_, setup_.data(), setup_.size());
}

void TerminalSession::Restore() {
  if (!active_) return;
  active_ = false;
  RestoreTerminal(kDrainTimeoutMs);
}

void TerminalSession::SetAnswersQueries(bool answers) { g_state.answers_queries = answers; }

void TerminalSession::SetCursorStyleToRestore(int style) { g_state.cursor_style = style; }

TerminalSession::Signals TerminalSession::TakeSignals() {
  Signals signals;
  signals.resized = g_state.resized.exchange(false);
  signals.continued = g_state.continued.exchange(false);
  // Each note comes with a byte on the pipe; with no note there is none to read.
  if (signals.resized || signals.continued) {
    std::array<char, 64> bytes;
    while (read(wake_read_fd_, bytes.data(), bytes.size()) > 0) {
    }
  }
  return signals;
}

void TerminalSession::Resume() {
  if (!active_) return;
  // The shell may have changed the modes while the reader was stopped.
  // A stop the reader could not see coming (SIGSTOP) left raw mode on.
  termios now{};
  if (tcgetattr(input_fd_, &now) == 0 && (now.c_lflag & (ICANON | ECHO))) g_state.saved = now;
  Enter();
}
