#pragma once
#include <string>

constexpr int kNoCursorStyle = -1;

// The terminal as the reader runs on it: raw mode, the alternate screen, a
// hidden cursor without autowrap, and mouse reports (SGR, with motion).
// It is given back on Restore, on the signals that end a process, on fatal
// signals, and around a suspension; the handlers only write bytes prepared
// beforehand, set the saved terminal modes and note what happened on a
// self-pipe the host waits on. One session at a time.
class TerminalSession {
 public:
  TerminalSession(int input_fd, int output_fd, bool mouse);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // False with a message when the input is not a terminal.
  bool Start(std::string& error);
  bool Active() const { return active_; }
  // Gives the terminal back and drains late input (mouse reports in flight,
  // answers to queries), so that none reaches the shell.
  void Restore();
  // The terminal answers device-attribute queries: a drain can wait for the
  // answer to one instead of guessing how long to wait.
  void SetAnswersQueries(bool answers);
  // The cursor style (DECSCUSR) the terminal reported before the reader
  // changed it, given back with the terminal; none is sent without one.
  void SetCursorStyleToRestore(int style);

  // Readable when a signal has been noted.
  int WakeFd() const { return wake_read_fd_; }
  struct Signals {
    bool resized = false;
    bool continued = false;  // after a stop: set the terminal up again
  };
  Signals TakeSignals();
  // Back from a stop: raw mode and the set-up sequences again.
  void Resume();

  int input_fd() const { return input_fd_; }
  int output_fd() const { return output_fd_; }

 private:
  void Enter();

  int input_fd_, output_fd_;
  bool mouse_;
  bool active_ = false;
  int wake_read_fd_ = -1;
  std::string setup_;
};

// Writes all of `bytes`, across short writes and interruptions.
bool WriteAll(int fd, const char* bytes, std::size_t length);
