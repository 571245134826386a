/*
 * Starts a private Xvfb server as a child process and learns its display number through a pipe.
 * Start spawns the server with the pipe's write end, then ReadDisplayNumber waits on the read end,
 * so a returned object names a display that has reported itself. Each failure on the way gives
 * null and puts the reason in why_not. The object owns the process from then on, and its
 * destructor ends it.
 */
#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace window_test {
namespace {
constexpr int kStartTimeoutMs = 10'000;

// Reads the display number Xvfb writes once it is ready.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  // The number may arrive in pieces, so reading goes on until its newline. The deadline is set
  // once, before the loop, so pieces cannot extend the wait. A timeout, an error and a closed pipe
  // all give an empty string.
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return {};
    text.append(buffer, static_cast<size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}
}  // namespace

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& why_not,
                                                const std::vector<std::string>& server_options,
                                                const std::string& screen_size, int depth) {
  if (!OnPath("Xvfb")) {
    why_not = "Xvfb is not installed (Debian package xvfb)";
    return nullptr;
  }
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    why_not = "no pipe for Xvfb";
    return nullptr;
  }
  // Only the write end goes to Xvfb, as the descriptor it reports on; a copy
  // onto another number, since only a copy drops close-on-exec.
  const int report_fd = pipe_fds[1] == 60 ? 61 : 60;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], report_fd);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> arguments = {"Xvfb", "-displayfd", std::to_string(report_fd), "-screen",
                                        "0", screen_size + "x" + std::to_string(depth), "-nolisten", "tcp", "-noreset"};
  arguments.insert(arguments.end(), server_options.begin(), server_options.end());
  std::vector<char*> pointers;
  // These pointers go into the strings of `arguments`, which must not change or go away before the
  // spawn.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy left open, a server that exits early would not end the pipe, and the read would
  // wait out all 10 seconds.
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    why_not = "Xvfb would not start";
    return nullptr;
  }
  const std::string number = ReadDisplayNumber(pipe_fds[0]);
  close(pipe_fds[0]);
  if (number.empty()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    why_not = "Xvfb did not report a display";
    return nullptr;
  }
  return std::unique_ptr<XvfbDisplay>(new XvfbDisplay(pid, ":" + number));
}

XvfbDisplay::~XvfbDisplay() {
  kill(pid_, SIGTERM);
  // Waiting reaps the child, so no zombie is left.
  waitpid(pid_, nullptr, 0);
}

Finished XdoTool(const XvfbDisplay& display, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToEnd(argv, {{"DISPLAY", display.Name()}}, ".", std::chrono::seconds(20));
}

}  // namespace window_test
