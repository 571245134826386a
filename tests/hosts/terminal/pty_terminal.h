#pragma once
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/terminal/vterm_screen.h"

// A pseudo-terminal whose far end is a libvterm screen: a thread reads what
// is written to the slave side onto the screen and sends the screen's
// answers to queries back as the terminal's input, as a terminal emulator does.
class PtyTerminal {
 public:
  PtyTerminal(int rows, int columns);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int slave_fd() const { return slave_fd_; }
  // Bytes as the keyboard and mouse would send them.
  void Type(std::string_view bytes);
  // The new size, as a terminal window resized; the kernel signals the
  // terminal's foreground processes.
  void Resize(int rows, int columns);
  // Until no output has come for `quiet_ms`, at most `timeout_ms`.
  void WaitQuiet(int quiet_ms = 150, int timeout_ms = 5000);
  // Until `condition` holds for the screen, at most `timeout_ms`.
  bool WaitFor(const std::function<bool(const VtermScreen&)>& condition, int timeout_ms = 5000);
  void WithScreen(const std::function<void(const VtermScreen&)>& look);
  std::string Output() const;
  // Keeps the screen as it was after each piece of output from now on.
  void RecordHistory() { std::lock_guard lock(mutex_); recording_ = true; }
  std::vector<VtermScreen::State> History() const;
  // Answers no query with a DCS string, as a terminal without DECRQSS.
  void WithholdControlStrings() { std::lock_guard lock(mutex_); withhold_control_strings_ = true; }
  termios SlaveModes() const;

 private:
  void Pump();

  int master_fd_ = -1, slave_fd_ = -1;
  mutable std::mutex mutex_;
  VtermScreen screen_;
  std::string output_;
  int64_t last_output_ms_ = 0;
  bool stop_ = false;
  bool recording_ = false;
  bool withhold_control_strings_ = false;
  std::vector<VtermScreen::State> history_;
  std::thread pump_;
};

// A program run as a shell runs a job on the terminal: in the foreground,
// with the terminal as its standard input and output; standard error goes
// to a file.
class ProcessOnTerminal {
 public:
  ProcessOnTerminal(PtyTerminal& terminal, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, const std::string& directory,
                    const std::string& error_file);
  ~ProcessOnTerminal();  // kills the process if it still runs
  pid_t pid() const { return pid_; }
  // The exit status, or 128 + the signal that ended it; none on timeout.
  std::optional<int> WaitExit(int timeout_ms = 20000);
  bool WaitStopped(int timeout_ms = 5000);

 private:
  pid_t shell_pid_ = -1;  // leads the terminal's session, as a shell does
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The environment a terminal emulator would give the reader, without a display.
std::vector<std::string> TerminalEnvironmentVariables(std::string_view term = "xterm-256color",
                                                      std::string_view colorterm = "truecolor");
