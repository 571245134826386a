// The reader in real terminal emulators on an X display of the test's own
// (Xvfb): xterm in 24-bit colour and as a VT340 (sixel), kitty, mlterm and
// alacritty. Each runs a script that asks the terminal for its state,
// runs the reader, asks again and reads a typed line. Screenshots show the
// picture's rows and the spinner turning; the terminal's own text dump
// (kitty's get-text, xterm's print-immediate) is held against the headless
// host. A terminal whose package is missing is skipped.
//
// Each case runs RealTerminalRuns() times; the signal case takes SIGTERM,
// SIGHUP and SIGINT in turn, in the menu and while the title picture is
// being sent in turn.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "hosts/display/golden_image.h"
#include "hosts/terminal/dump_screen.h"
#include "hosts/terminal/reader_runs.h"
#include "hosts/terminal/band_walk.h"
#include "hosts/terminal/terminal_codeset.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
bool Installed(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// A program started in its own session, its output to a log; killed with
// its process group when done.
class Spawned {
 public:
  Spawned(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          const std::string& log) {
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
      const int null_fd = open("/dev/null", O_RDONLY);
      dup2(null_fd, STDIN_FILENO);
      std::vector<char*> argv, envp;
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Spawned() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    for (int waited = 0; waited < 2000 && waitpid(pid_, nullptr, WNOHANG) == 0; waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Spawned(const Spawned&) = delete;
  Spawned& operator=(const Spawned&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// An X server of the test's own, on a display number it picks free itself.
class XDisplay {
 public:
  explicit XDisplay(const std::string& directory) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      close(fds[0]);
      const int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
            "-nolisten", "tcp", "-auth", "/dev/null", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
    (void)directory;
  }
  ~XDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[static_cast<std::size_t>(y * width + x) * 3]; }
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// How a terminal shows its text to a test, where it can.
enum class TextDump { None, KittyGetText, XtermPrint };

// How a terminal is started on a script, and what it has.
struct TerminalKind {
  const char* name;
  const char* binary;
  std::vector<std::string> options;  // before the command
  const char* command_option;        // "-e" or "" where the command just follows
  const char* colorterm;             // what the script sets; null: what the terminal sets
  TextDump text_dump;
  bool reports_cursor_style;         // answers DECRQSS for it
  bool picture_fills_the_pty;        // sixel: more than the pseudo-terminal holds unread
};

void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << kind.name; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// One terminal on its own display, running the script in `directory`.
class TerminalRun {
 public:
  TerminalRun(const TerminalKind& kind, const std::string& directory, const std::string& reader_line,
              std::string lang = "C.UTF-8")
      : kind_(kind), directory_(directory), lang_(std::move(lang)), display_(directory) {
    std::ofstream(directory + "/run.sh")
        << "cd " << Quoted(directory) << "\n"
        << (kind.colorterm != nullptr ? std::string("export COLORTERM=") + kind.colorterm + "\n" : "")
        << Quoted(ORM_PROBE_BINARY) << " state probe_before.part; mv probe_before.part probe_before.bin\n"
        << "stty -a > stty_before.txt\n"
        << "echo $$ > shell.pid\n"
        << "while [ ! -e go ]; do sleep 0.05; done\n"
        << reader_line << " 2>stderr.txt\n"
        << "echo $? > status.part; mv status.part status.txt\n"
        << Quoted(ORM_PROBE_BINARY) << " state probe_after.bin\n"
        << "stty -a > stty_after.part; mv stty_after.part stty_after.txt\n"
        << "echo typed-here\n"
        << "IFS= read -r line\nprintf '%s' \"$line\" > typed.txt\n"
        << "exec sleep 600\n";
  }

  bool Start() {
    if (display_.name().empty()) return false;
    std::vector<std::string> arguments{kind_.binary};
    arguments.insert(arguments.end(), kind_.options.begin(), kind_.options.end());
    if (kind_.text_dump == TextDump::KittyGetText) {
      arguments.insert(arguments.begin() + 1, {"--listen-on", "unix:" + directory_ + "/kitty.socket"});
    }
    if (kind_.text_dump == TextDump::XtermPrint) {
      // A key of no use to the reader prints the current screen as plain text.
      arguments.insert(arguments.begin() + 1,
                       {"-xrm", "XTerm*printFileImmediate: " + directory_ + "/printed", "-xrm",
                        "XTerm*printOptsImmediate: 1", "-xrm", "XTerm*printModeImmediate: 0", "-xrm",
                        "XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print-immediate()"});
    }
    if (*kind_.command_option != '\0') arguments.push_back(kind_.command_option);
    arguments.insert(arguments.end(), {"/bin/sh", directory_ + "/run.sh"});
    const char* path = std::getenv("PATH");
    terminal_.emplace(arguments,
                      std::vector<std::string>{"DISPLAY=" + display_.name(),
                                               "PATH=" + std::string(path ? path : "/usr/bin:/bin"),
                                               "HOME=" + directory_, "XDG_CONFIG_HOME=" + directory_,
                                               "XDG_RUNTIME_DIR=" + directory_, "LANG=" + lang_,
                                               "LIBGL_ALWAYS_SOFTWARE=1", "ASAN_OPTIONS=detect_leaks=0"},
                      directory_ + "/terminal.log");
    return WaitUntil([&] { return std::filesystem::exists(directory_ + "/probe_before.bin"); }, 20000);
  }

  // What xterm prints of its screen at the key for it: a file named by
  // the time, taken once it has stopped growing.
  std::string XtermPrinted() const {
    X({"/usr/bin/xdotool", "mousemove", "50", "50"});
    X({"/usr/bin/xdotool", "key", "ctrl+shift+F12"});
    std::filesystem::path path;
    WaitUntil(
        [&] {
          for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            if (entry.path().filename().string().starts_with("printed")) path = entry.path();
          }
          return !path.empty();
        },
        3000);
    if (path.empty()) return "";
    std::uintmax_t size = 0;
    WaitUntil(
        [&] {
          const std::uintmax_t now = std::filesystem::file_size(path);
          const bool still = now > 0 && now == size;
          size = now;
          return still;
        },
        2000);
    std::string text = ReadFile(path);
    std::filesystem::remove(path);
    return text;
  }

  // Stops the terminal, so that what the reader writes stays unread, and lets it go on.
  void Pause() const { kill(terminal_->pid(), SIGSTOP); }
  void Resume() const { kill(terminal_->pid(), SIGCONT); }

  std::string File(const std::string& name) const { return ReadFile(directory_ + "/" + name); }
  bool Has(const std::string& name) const { return std::filesystem::exists(directory_ + "/" + name); }
  void Go() { std::ofstream(directory_ + "/go") << ""; }

  // The reader: the script's shell's child.
  pid_t ReaderPid() const {
    const std::string shell = std::to_string(std::atoi(File("shell.pid").c_str()));
    pid_t pid = -1;
    std::ifstream("/proc/" + shell + "/task/" + shell + "/children") >> pid;
    return pid;
  }

  ProcessResult X(std::vector<std::string> arguments) const {
    return RunProcess(arguments, {"DISPLAY=" + display_.name(), "PATH=/usr/bin:/bin"});
  }
  void Key(const std::string& key) const { X({"/usr/bin/xdotool", "key", key}); }
  // Into the window under the pointer, which has the focus without a window manager.
  void TypeLine(const std::string& line) const {
    X({"/usr/bin/xdotool", "mousemove", "50", "50"});
    X({"/usr/bin/xdotool", "type", "--delay", "15", line});
    Key("Return");
  }

  // The terminal's window: the largest one on the screen.
  Rect Window() const {
    const std::string tree = X({"/usr/bin/xwininfo", "-root", "-tree"}).out;
    static const std::regex kGeometry(R"((\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))");
    Rect best;
    for (std::sregex_iterator match(tree.begin(), tree.end(), kGeometry), end; match != end; ++match) {
      const Rect rect{std::stoi((*match)[3]), std::stoi((*match)[4]), std::stoi((*match)[1]),
                      std::stoi((*match)[2])};
      if (rect.width < 1024 && rect.width * rect.height > best.width * best.height) best = rect;
    }
    return best;
  }

  Image Screenshot() const {
    const std::string path = directory_ + "/shot.png";
    X({"/usr/bin/import", "-window", "root", "png:" + path});
    RgbImage png;
    std::string error;
    Image image;
    if (ReadPng(path, png, error)) image = {png.width, png.height, std::move(png.rgb)};
    return image;
  }

  // The rows of text the terminal shows, by its own dump.
  std::vector<std::string> Text() const {
    const std::string text =
        kind_.text_dump == TextDump::KittyGetText
            ? X({"/usr/bin/kitty", "@", "--to", "unix:" + directory_ + "/kitty.socket", "get-text"}).out
            : kind_.text_dump == TextDump::XtermPrint ? XtermPrinted() : "";
    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
  }

 private:
  const TerminalKind& kind_;
  std::string directory_;
  std::string lang_;
  XDisplay display_;
  std::optional<Spawned> terminal_;
};

// The share of pixels in the middle half of a text row's band of the window
// that differ from the same place in `blank`; none where the band is of
// one or two colours only (a cleared row, not a picture's).
double PictureShare(const Image& shot, const Image& blank, const Rect& window, int row) {
  const int row_height = window.height / 25;
  int changed = 0, all = 0;
  std::set<uint32_t> colours;
  for (int y = window.y + row * row_height + row_height / 4;
       y < window.y + (row + 1) * row_height - row_height / 4; ++y) {
    for (int x = window.x + window.width / 4; x < window.x + window.width * 3 / 4; ++x) {
      if (x >= shot.width || y >= shot.height || x >= blank.width || y >= blank.height) continue;
      ++all;
      changed += std::equal(shot.At(x, y), shot.At(x, y) + 3, blank.At(x, y)) ? 0 : 1;
      colours.insert((shot.At(x, y)[0] << 16) | (shot.At(x, y)[1] << 8) | shot.At(x, y)[2]);
    }
  }
  constexpr std::size_t kFewestPictureColours = 8;
  if (all == 0 || colours.size() < kFewestPictureColours) return 0;
  return static_cast<double>(changed) / all;
}

// Whether any pixel of a text row's band differs between two shots.
bool Differ(const Image& a, const Image& b, const Rect& window, int row) {
  const int row_height = window.height / 25;
  for (int y = window.y + row * row_height; y < window.y + (row + 1) * row_height; ++y) {
    for (int x = window.x; x < window.x + window.width; ++x) {
      if (x < a.width && y < a.height && x < b.width && y < b.height &&
          !std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y))) {
        return true;
      }
    }
  }
  return false;
}

// Whether a process waits in write(2), as the reader does on a terminal
// that reads nothing while the picture is sent.
bool WaitsInWrite(pid_t pid) {
  long number = -1;
  std::ifstream("/proc/" + std::to_string(pid) + "/syscall") >> number;
  return number == SYS_write;
}

// The answers of terminal_probe: the cursor style from its DECRQSS answer
// (-1 where none came; 0 and 1 both mean a blinking block, and kitty
// reports either for it), and the state of a mode from its DECRQM answer
// (0 where the terminal gave none).
int CursorStyle(const std::string& answers) {
  const std::size_t start = answers.find("\x1bP1$r");
  if (start == std::string::npos) return -1;
  const int style = std::atoi(answers.c_str() + start + 5);
  return style == 0 ? 1 : style;
}
int ModeState(const std::string& answers, int mode) {
  const std::string prefix = "\x1b[?" + std::to_string(mode) + ";";
  const std::size_t at = answers.find(prefix);
  return at == std::string::npos ? 0 : std::atoi(answers.c_str() + at + prefix.size());
}

// The terminal is as it was before the reader: the normal screen, cursor
// visible and of its old style, no mouse reports, the same stty modes, and
// a line typed at it reaches the shell whole.
void ExpectClean(const TerminalRun& run, const TerminalKind& kind) {
  ASSERT_TRUE(WaitUntil([&] { return run.Has("stty_after.txt"); }, 10000))
      << "the terminal never answered after the reader:\n" << run.File("terminal.log");
  const std::string before = run.File("probe_before.bin"), after = run.File("probe_after.bin");
  EXPECT_NE(after.find("\x1b[?"), std::string::npos) << "no answer after the reader";
  if (kind.reports_cursor_style) {
    EXPECT_NE(CursorStyle(before), -1);
    EXPECT_EQ(CursorStyle(after), CursorStyle(before)) << "the cursor's style changed";
  }
  // Mode states: 1 set, 2 reset; 0 where the terminal does not report it.
  for (const int mode : {1049, 1000, 1003, 1006}) {
    EXPECT_NE(ModeState(after, mode), 1) << "mode " << mode << " left on";
  }
  EXPECT_NE(ModeState(after, 25), 2) << "the cursor left hidden";
  EXPECT_EQ(run.File("stty_after.txt"), run.File("stty_before.txt"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  run.TypeLine("echo typed line 42");
  EXPECT_TRUE(WaitUntil([&] { return run.File("typed.txt") == "echo typed line 42"; }, 5000))
      << "typed: " << testing::PrintToString(run.File("typed.txt"));
}

const std::vector<TerminalKind>& Kinds() {
  static const std::vector<TerminalKind> kinds = {
      {"xterm", "/usr/bin/xterm", {"-geometry", "80x25+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"},
       "-e", "truecolor", TextDump::XtermPrint, true, false},
      {"xterm_vt340", "/usr/bin/xterm",
       {"-ti", "vt340", "-geometry", "80x25+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"}, "-e", "",
       TextDump::XtermPrint, true, true},
      {"kitty", "/usr/bin/kitty",
       {"-o", "allow_remote_control=yes", "-o", "initial_window_width=80c", "-o",
        "initial_window_height=25c", "-o", "remember_window_size=no", "-o",
        "font_family=DejaVu Sans Mono", "-o", "font_size=10"},
       "", nullptr, TextDump::KittyGetText, true, false},
      {"mlterm", "/usr/bin/mlterm", {"-g", "80x25+0+0", "-O", "none"}, "-e", nullptr, TextDump::None,
       true, true},
      {"alacritty", "/usr/bin/alacritty",
       {"-o", "window.dimensions.columns=80", "-o", "window.dimensions.lines=25"}, "-e", nullptr,
       TextDump::None, false, false},
  };
  return kinds;
}

bool ToolsInstalled() {
  return Installed("/usr/bin/Xvfb") && Installed("/usr/bin/import") && Installed("/usr/bin/xdotool") &&
         Installed("/usr/bin/xwininfo");
}

std::string ReaderLine(const std::string& directory) {
  return Quoted(ORM_READER_BINARY) + " --host=terminal -C " + Quoted(directory);
}

class RealTerminal : public testing::TestWithParam<TerminalKind> {
 protected:
  void SetUp() override {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, ImageMagick's import, xdotool or xwininfo is missing";
    if (!Installed(GetParam().binary)) GTEST_SKIP() << GetParam().binary << " is not installed";
  }
};

// The title picture covers the top and the bottom text row (none is
// scrolled away), the menu's spinner turns, and the reader ends at its
// slogan leaving the terminal as it was.
TEST_P(RealTerminal, ShowsThePictureOverItsRowsTheSpinnerTurningAndEndsClean) {
  const TerminalKind& kind = GetParam();
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    SCOPED_TRACE("run " + std::to_string(run_number + 1));
    TempDir directory;
    PackTestIssue(directory.path());
    TerminalRun run(kind, directory.path(), ReaderLine(directory.path()));
    ASSERT_TRUE(run.Start()) << run.File("terminal.log");
    const Rect window = run.Window();
    ASSERT_GT(window.width, 0);
    const Image blank = run.Screenshot();
    run.Go();
    // The picture waits for a key once the fade is over.
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Image shot = run.Screenshot();
          return PictureShare(shot, blank, window, 0) > 0.5 && PictureShare(shot, blank, window, 24) > 0.5;
        },
        15000))
        << "the picture does not cover the top and the bottom row";
    run.X({"/usr/bin/xdotool", "mousemove", "50", "50"});
    run.Key("Return");
    // In the menu the spinner turns on the highlighted item's row.
    const std::string dump = directory.path() + "/menu.json";
    RunHeadless(directory.path(), "wait:300 Enter snap wait:100 snap", dump, {"--mouse"});
    const auto records = ReadDump(dump);
    ASSERT_GE(records.size(), 3u);
    int spinner_row = -1;
    for (int row = 0; row < 25 && spinner_row < 0; ++row) {
      const std::string hex = records[1]["chars"][row];
      for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        const int code = std::stoi(hex.substr(at, 2), nullptr, 16);
        if (code >= 150 && code <= 163) spinner_row = row;
      }
    }
    ASSERT_GE(spinner_row, 0) << "no spinner in the menu";
    bool turned = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
          const Image first = run.Screenshot();
          std::this_thread::sleep_for(std::chrono::milliseconds(60));
          turned = Differ(run.Screenshot(), first, window, spinner_row);
          return turned;
        },
        8000))
        << "the spinner's row never changed";
    if (kind.text_dump != TextDump::None) {
      const auto animated = AnimatedCells(records[0], records[1]);
      EXPECT_TRUE(WaitUntil([&] { return PaneShows(run.Text(), records[1], animated); }, 5000))
          << testing::PrintToString(run.Text());
    }
    // Esc until the reader ends, as many as the headless host needs.
    std::string keys = "wait:300 Enter";
    nlohmann::json end;
    for (int escapes = 0; escapes < 3 && end["reason"] != "exit"; ++escapes) {
      keys += " wait:200 Esc";
      const std::string exit_dump = directory.path() + "/exit.json";
      RunHeadless(directory.path(), keys, exit_dump, {"--mouse"});
      end = ReadDump(exit_dump).back();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      run.Key("Escape");
    }
    ASSERT_EQ(end["reason"], "exit");
    ASSERT_TRUE(WaitUntil([&] { return run.Has("status.txt"); }, 10000)) << "the reader did not end";
    EXPECT_EQ(run.File("status.txt"), "0\n") << run.File("stderr.txt");
    ExpectClean(run, kind);
    if (kind.text_dump != TextDump::None) {
      // The final text screen stays on the normal screen.
      std::string shown;
      for (const std::string& row : run.Text()) shown += row + "\n";
      const std::string first_row = end["text"][0];
      EXPECT_NE(shown.find(first_row.substr(0, first_row.find_last_not_of(' ') + 1)), std::string::npos)
          << shown;
    }
  }
}

// A signal that ends the reader, in the menu or while the title picture is
// being sent, leaves the terminal as it was. For the picture the terminal
// is stopped once the fade shows (so it has answered the queries sent
// before the fade) and goes on after the signal: what it reads then is the
// rest of the fade, the picture as far as the reader sent it, and the
// restore. A sixel picture fills the pseudo-terminal, so the reader is
// signalled in the middle of writing it.
TEST_P(RealTerminal, ASignalGivesTheTerminalBackClean) {
  const TerminalKind& kind = GetParam();
  constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    const int signal_number = kSignals[static_cast<std::size_t>(run_number) % kSignals.size()];
    const bool in_menu = run_number % 2 == 0;
    SCOPED_TRACE(std::string(strsignal(signal_number)) +
                 (in_menu ? " in the menu" : " while the picture is sent"));
    TempDir directory;
    PackTestIssue(directory.path());
    TerminalRun run(kind, directory.path(), ReaderLine(directory.path()));
    ASSERT_TRUE(run.Start()) << run.File("terminal.log");
    const Rect window = run.Window();
    const Image blank = run.Screenshot();
    run.Go();
    if (in_menu) {
      ASSERT_TRUE(WaitUntil(
          [&] { return PictureShare(run.Screenshot(), blank, window, 24) > 0.5; }, 15000));
      run.X({"/usr/bin/xdotool", "mousemove", "50", "50"});
      run.Key("Return");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    } else {
      ASSERT_TRUE(WaitUntil(
          [&] {
            const Image shot = run.Screenshot();
            for (int row = 2; row < 24; ++row) {
              if (Differ(shot, blank, window, row)) return true;
            }
            return false;
          },
          15000))
          << "no fade";
      run.Pause();
    }
    const pid_t reader = run.ReaderPid();
    if (reader <= 0) run.Resume();
    ASSERT_GT(reader, 0);
    if (!in_menu) {
      if (kind.picture_fills_the_pty) {
        EXPECT_TRUE(WaitUntil([&] { return WaitsInWrite(reader); }, 10000))
            << "the reader never waited to write the picture";
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      }
    }
    ASSERT_EQ(kill(reader, signal_number), 0);
    if (!in_menu) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      run.Resume();
    }
    ASSERT_TRUE(WaitUntil([&] { return run.Has("status.txt"); }, 10000));
    EXPECT_EQ(run.File("status.txt"), std::to_string(128 + signal_number) + "\n");
    ExpectClean(run, kind);
  }
}

// In an xterm of 80x24, the usual default size, every screen of a walk
// through the sample issue shows what matters of it (band_walk.h), read
// back through xterm's own print of its screen.
TEST(RealTerminalOf24Rows, AnXtermOf80x24ShowsWhatMattersOfEveryScreen) {
  if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, ImageMagick's import, xdotool or xwininfo is missing";
  if (!Installed("/usr/bin/xterm")) GTEST_SKIP() << "xterm is not installed";
  static const TerminalKind kind = {"xterm_80x24", "/usr/bin/xterm",
                                    {"-geometry", "80x24+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"},
                                    "-e", "truecolor", TextDump::XtermPrint, true, false};
  TempDir directory;
  CopySampleIssue(directory.path());
  TerminalRun run(kind, directory.path(), ReaderLine(directory.path()));
  ASSERT_TRUE(run.Start()) << run.File("terminal.log");
  run.Go();
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // the title's fade
  run.X({"/usr/bin/xdotool", "mousemove", "50", "50"});
  ExpectEveryScreenShowsWhatMatters(directory.path(), {24, [&](const WalkStep& step) { run.Key(step.x); },
                                                       [&] { return run.Text(); }});
}

INSTANTIATE_TEST_SUITE_P(Terminals, RealTerminal, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<TerminalKind>& info) {
                           return std::string(info.param.name);
                         });

// xterm and the reader in the C locale: no byte of 0x80 or more reaches the
// terminal (the bytes the reader writes are logged on the way by script(1)),
// and the menu reads as the headless host's screen with the ASCII stand-ins.
TEST(RealTerminalXterm, InTheCLocaleGetsAsciiOnly) {
  if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, ImageMagick's import, xdotool or xwininfo is missing";
  const TerminalKind& kind = Kinds()[0];
  if (!Installed(kind.binary) || !Installed("/usr/bin/script")) GTEST_SKIP() << "xterm or script is missing";
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    SCOPED_TRACE("run " + std::to_string(run_number + 1));
    TempDir directory;
    PackTestIssue(directory.path());
    const std::string reader = "LC_ALL=C LANG=C /usr/bin/script -q -f -e -O written.log -c " +
                               Quoted(ReaderLine(directory.path()));
    TerminalRun run(kind, directory.path(), reader, "C");
    ASSERT_TRUE(run.Start()) << run.File("terminal.log");
    const Rect window = run.Window();
    const Image blank = run.Screenshot();
    run.Go();
    EXPECT_TRUE(WaitUntil([&] { return PictureShare(run.Screenshot(), blank, window, 24) > 0.5; }, 15000))
        << "no picture";
    run.X({"/usr/bin/xdotool", "mousemove", "50", "50"});
    run.Key("Return");
    const std::string dump = directory.path() + "/menu.json";
    RunHeadless(directory.path(), "wait:300 Enter snap wait:100 snap", dump, {"--mouse"});
    const auto records = ReadDump(dump);
    ASSERT_GE(records.size(), 3u);
    const auto animated = AnimatedCells(records[0], records[1]);
    EXPECT_TRUE(WaitUntil([&] { return PaneShows(run.Text(), records[1], animated, AsciiStandIn); }, 5000))
        << testing::PrintToString(run.Text());
    // Esc until the reader ends, and not one more: it would reach the shell.
    for (int escapes = 0; escapes < 3 && !run.Has("status.txt"); ++escapes) {
      run.Key("Escape");
      WaitUntil([&] { return run.Has("status.txt"); }, 2000);
    }
    ASSERT_TRUE(WaitUntil([&] { return run.Has("status.txt"); }, 10000)) << "the reader did not end";
    EXPECT_EQ(run.File("status.txt"), "0\n") << run.File("stderr.txt");
    const std::string written = run.File("written.log");
    EXPECT_NE(written.find("Orm '92 - Innovation"), std::string::npos) << "the final screen went elsewhere";
    const auto high = std::find_if(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    EXPECT_EQ(high, written.end()) << "a byte of 0x80 or more at " << (high - written.begin()) << ": "
                                   << testing::PrintToString(written.substr(std::max<std::ptrdiff_t>(0, high - written.begin() - 20), 40));
    ExpectClean(run, kind);
  }
}

// A signal that cuts a kitty picture short: kitty, which does not end an
// unfinished graphics string on CAN, is given back whole.
TEST(RealTerminalKitty, APictureCutShortBySignalLeavesKittyUsable) {
  if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, ImageMagick's import, xdotool or xwininfo is missing";
  const TerminalKind& kind = Kinds()[2];
  if (!Installed(kind.binary)) GTEST_SKIP() << "kitty is not installed";
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    SCOPED_TRACE("run " + std::to_string(run_number + 1));
    TempDir directory;
    TerminalRun run(kind, directory.path(), Quoted(ORM_PROBE_BINARY) + " cut-picture");
    ASSERT_TRUE(run.Start()) << run.File("terminal.log");
    run.Go();
    ASSERT_TRUE(WaitUntil([&] { return run.Has("status.txt"); }, 10000));
    EXPECT_EQ(run.File("status.txt"), std::to_string(128 + SIGTERM) + "\n");
    ExpectClean(run, kind);
  }
}
}  // namespace
