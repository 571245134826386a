// A helper the real-terminal tests run inside a terminal.
//   terminal_probe state FILE   asks the terminal for its cursor style and
//                               the modes the reader changes, and writes the
//                               answers, as they came, to FILE.
//   terminal_probe cut-picture  takes the terminal as the reader does, starts
//                               a kitty picture and is ended by SIGTERM before
//                               the picture's string is ended, as a reader
//                               signalled mid-picture is.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "hosts/terminal/terminal_session.h"

namespace {
constexpr int kAnswerTimeoutMs = 3000;

int State(const char* path) {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 2;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  // DECRQSS for the cursor style, DECRQM for the alternate screen, the
  // cursor's visibility and the three mouse report modes; the device
  // attributes last, which every terminal answers.
  constexpr std::string_view kQueries =
      "\x1bP$q q\x1b\\\x1b[?1049$p\x1b[?25$p\x1b[?1000$p\x1b[?1003$p\x1b[?1006$p\x1b[c";
  WriteAll(STDOUT_FILENO, kQueries.data(), kQueries.size());
  std::string answers;
  for (int waited_ms = 0; waited_ms < kAnswerTimeoutMs;) {
    pollfd poll_fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&poll_fd, 1, 20) <= 0) {
      waited_ms += 20;
      continue;
    }
    char buffer[512];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) break;
    answers.append(buffer, static_cast<std::size_t>(count));
    // The device attributes' answer: CSI ? ... c.
    const std::size_t csi = answers.rfind("\x1b[?");
    if (csi != std::string::npos && answers.find('c', csi) != std::string::npos) break;
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  std::ofstream(path, std::ios::binary) << answers;
  return 0;
}

int CutPicture() {
  TerminalSession session(STDIN_FILENO, STDOUT_FILENO, true);
  std::string error;
  if (!session.Start(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The start of a PNG picture, its string never ended.
  constexpr std::string_view kPictureStart = "\x1b_Ga=T,f=100,q=2,C=1,c=40,r=12,m=1;iVBORw0KGgoAAAANSUhEUgAA";
  WriteAll(STDOUT_FILENO, kPictureStart.data(), kPictureStart.size());
  raise(SIGTERM);
  return 3;  // not reached: the handler gives the terminal back and ends the process
}
}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "state" && argc > 2) return State(argv[2]);
  if (command == "cut-picture") return CutPicture();
  std::fprintf(stderr, "usage: terminal_probe state FILE | terminal_probe cut-picture\n");
  return 64;
}
