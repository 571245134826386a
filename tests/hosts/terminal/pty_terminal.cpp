#include "hosts/terminal/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A write may take only part of the bytes, so the loop drops what was taken and goes on; an error
// ends it with the rest unsent.
void WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}
}  // namespace

PtyTerminal::PtyTerminal(int rows, int columns) : screen_(rows, columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_fd_, &slave_fd_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // The program gets the slave only as dup2 copies, which lose close-on-exec; these two
  // descriptors close at its execve.
  fcntl(master_fd_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_fd_, F_SETFD, FD_CLOEXEC);
  last_output_ms_ = NowMs();
  // Started last, when the descriptors are open and the members the thread uses are constructed.
  pump_ = std::thread([this] { Pump(); });
}

PtyTerminal::~PtyTerminal() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // The join comes before the closes, so the pump never polls a closed descriptor.
  pump_.join();
  close(master_fd_);
  close(slave_fd_);
}

namespace {
// Answers without their DCS strings (ESC P ... ESC \).
std::string WithoutControlStrings(std::string answers) {
  for (std::size_t start; (start = answers.find("\x1bP")) != std::string::npos;) {
    const std::size_t end = answers.find("\x1b\\", start);
    // The two bytes of the terminator go as well; a string without one is cut to the end of the
    // answers.
    answers.erase(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  }
  return answers;
}
}  // namespace

void PtyTerminal::Pump() {
  std::array<char, 65536> buffer;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    pollfd poll_fd{master_fd_, POLLIN, 0};
    // The 10 ms limit bounds how long a silent terminal keeps the thread from seeing `stop_`.
    if (poll(&poll_fd, 1, 10) <= 0) continue;
    const ssize_t count = read(master_fd_, buffer.data(), buffer.size());
    if (count <= 0) continue;
    std::string answers;
    {
      std::lock_guard lock(mutex_);
      output_.append(buffer.data(), static_cast<std::size_t>(count));
      screen_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
      answers = screen_.TakeAnswers();
      if (withhold_control_strings_) answers = WithoutControlStrings(answers);
      last_output_ms_ = NowMs();
      // One state per read, not per byte: output that arrives together in one read leaves a single
      // entry.
      if (recording_) history_.push_back(screen_.Capture());
    }
    // Sent after the lock is released, because a write to a full input queue can block while a
    // waiting test needs the mutex.
    WriteFully(master_fd_, answers);
  }
}

void PtyTerminal::Type(std::string_view bytes) { WriteFully(master_fd_, bytes); }

void PtyTerminal::Resize(int rows, int columns) {
  std::lock_guard lock(mutex_);
  // The screen changes size before the kernel signals the program, and the lock holds the pump
  // back, so the redraw is fed to a screen of the new size.
  screen_.Resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_fd_, TIOCSWINSZ, &size);
}

void PtyTerminal::WaitQuiet(int quiet_ms, int timeout_ms) {
  const int64_t start = NowMs();
  const int64_t give_up = start + timeout_ms;
  while (NowMs() < give_up) {
    {
      // Quiet since the call, too: output already written may not be read yet.
      std::lock_guard lock(mutex_);
      // With the last output at 1000 ms and a call at 5000 ms, a quiet time of 150 ms ends at 5150
      // ms at the earliest, not at once.
      if (NowMs() - std::max(last_output_ms_, start) >= quiet_ms) return;
    }
    usleep(5000);
  }
}

// The condition is tried before the deadline is checked, so even a timeout of 0 looks once. It
// runs with the mutex held and must not call the terminal's locking methods.
bool PtyTerminal::WaitFor(const std::function<bool(const VtermScreen&)>& condition,
                          int timeout_ms) {
  const int64_t give_up = NowMs() + timeout_ms;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (condition(screen_)) return true;
    }
    if (NowMs() >= give_up) return false;
    usleep(5000);
  }
}

void PtyTerminal::WithScreen(const std::function<void(const VtermScreen&)>& look) {
  std::lock_guard lock(mutex_);
  look(screen_);
}

std::string PtyTerminal::Output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

std::vector<VtermScreen::State> PtyTerminal::History() const {
  std::lock_guard lock(mutex_);
  return history_;
}

termios PtyTerminal::SlaveModes() const {
  termios modes{};
  tcgetattr(slave_fd_, &modes);
  return modes;
}

// As a shell runs a job: the shell leads the terminal's session and waits,
// the program runs in a process group of its own in the foreground, so that
// the terminal's job control signals reach it as they would.
ProcessOnTerminal::ProcessOnTerminal(PtyTerminal& terminal,
                                     const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment,
                                     const std::string& directory, const std::string& error_file) {
  // Built before the fork: the pump thread could hold the allocator's lock at that moment, and a
  // child that allocates would then wait forever.
  std::vector<char*> argv, envp;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  const int slave = terminal.slave_fd();
  // `report` carries the job's pid to the test; `go` holds the job back until it is in the
  // foreground.
  std::array<int, 2> report{}, go{};
  if (pipe(report.data()) != 0 || pipe(go.data()) != 0) throw std::runtime_error("pipe failed");
  shell_pid_ = fork();
  if (shell_pid_ < 0) throw std::runtime_error("fork failed");
  if (shell_pid_ == 0) {
    // Only a session leader without a controlling terminal can take one, so this precedes
    // TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      char ready = 0;
      if (read(go[0], &ready, 1) != 1) _exit(127);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      // Opened before the chdir, so a relative path counts from the test's directory, not the
      // program's.
      const int error = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(error >= 0 ? error : slave, STDERR_FILENO);
      if (chdir(directory.c_str()) != 0) _exit(127);
      // Signals the test runner ignores or blocks must reach the program.
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      // Ignored signals stay ignored across execve, among them the SIGTTOU the shell set aside
      // before forking.
      for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        signal(signal_number, SIG_DFL);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    // Parent and child both set the group, so it exists before tcsetpgrp whichever of them runs
    // first.
    setpgid(job, job);
    tcsetpgrp(slave, job);
    [[maybe_unused]] const ssize_t sent = write(report[1], &job, sizeof job);
    const char ready = 1;
    [[maybe_unused]] const ssize_t started = write(go[1], &ready, 1);
    int status = 0;
    // Without WUNTRACED a stopped job does not end this wait, so the shell stays while the job is
    // suspended.
    while (waitpid(job, &status, 0) != job) {
    }
    // A job killed by signal 9 gives 137.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  close(go[0]);
  close(go[1]);
  close(report[1]);
  // Blocks until the shell has made the job the foreground group, so keys typed after construction
  // find it there.
  if (read(report[0], &pid_, sizeof pid_) != sizeof pid_) pid_ = -1;
  close(report[0]);
}

ProcessOnTerminal::~ProcessOnTerminal() {
  if (!reaped_ && shell_pid_ > 0) {
    // The check matters: kill with -1 would signal every process the user may signal. The job is
    // killed by itself because the shell's death by SIGKILL passes nothing on to it.
    if (pid_ > 0) kill(pid_, SIGKILL);
    kill(shell_pid_, SIGKILL);
    waitpid(shell_pid_, nullptr, 0);
  }
}

std::optional<int> ProcessOnTerminal::WaitExit(int timeout_ms) {
  const int64_t give_up = NowMs() + timeout_ms;
  while (NowMs() < give_up) {
    int status = 0;
    // The shell is the test's only direct child here, and it passes the job's status on. The
    // status can be collected once.
    if (waitpid(shell_pid_, &status, WNOHANG) == shell_pid_) {
      reaped_ = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    usleep(5000);
  }
  return std::nullopt;
}

bool ProcessOnTerminal::WaitStopped(int timeout_ms) {
  const int64_t give_up = NowMs() + timeout_ms;
  const std::string stat_file = "/proc/" + std::to_string(pid_) + "/stat";
  while (NowMs() < give_up) {
    std::ifstream in(stat_file);
    std::string stat;
    std::getline(in, stat);
    // pid (name) state ...: the state follows the name's closing parenthesis.
    const auto close = stat.rfind(')');
    // In "42 (a)b) T 1" the last parenthesis is at 7 and the state at 9. An unreadable file gives
    // an empty line, and polling goes on until the timeout.
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T') return true;
    usleep(5000);
  }
  return false;
}

std::vector<std::string> TerminalEnvironmentVariables(std::string_view term,
                                                      std::string_view colorterm) {
  // This list replaces the test runner's environment at execve, so the program sees no other
  // variables.
  std::vector<std::string> environment = {"TERM=" + std::string(term), "LANG=C.UTF-8",
                                          "PATH=/usr/bin:/bin"};
  if (!colorterm.empty()) environment.push_back("COLORTERM=" + std::string(colorterm));
  // Leaks are not what these tests look for, and a killed reader has no
  // chance to free its memory.
  environment.push_back("ASAN_OPTIONS=detect_leaks=0");
  return environment;
}
