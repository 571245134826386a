// What the terminal host costs: the bytes it writes for the fade before the
// title, the title picture through each image protocol, a move in the menu,
// a one-line scroll and a page of an article, and the CPU the reader takes
// while it idles in the menu. The text screens are the reader's own, from a
// headless run on the sample issue, painted at each colour depth with and
// without left and right margins; the fade and the pictures are the
// reader's own output on a pseudo-terminal. `less` on the same pseudo-terminal
// gives the figures to hold a scroll and a page against.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/adapter_font.h"
#include "hosts/terminal/screen_painter.h"
#include "hosts/terminal/terminal_sequences.h"
#include "pc/vga_palettes.h"
#include "program/resources/text_font.h"
#include "sample_issue.h"

namespace {
// The snapshots of a headless run of `script` on the sample issue.
std::vector<nlohmann::json> Snapshots(const std::string& script) {
  const std::string dump = SampleIssueDirectory() + "/dump.json";
  RunQuietly({ORM_READER_PLAIN_BINARY, "--host=headless", "--mouse", "-C", SampleIssueDirectory(),
       "--keys=" + script, "--dump=" + dump});
  std::vector<nlohmann::json> snapshots;
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line);
    if (record["kind"] == "snap") snapshots.push_back(record);
  }
  return snapshots;
}

uint8_t HexByte(const std::string& hex, std::size_t index) {
  return static_cast<uint8_t>(std::stoi(hex.substr(index * 2, 2), nullptr, 16));
}

// A snapshot's text screen as the terminal host shows it.
CellGrid GridOf(const nlohmann::json& snapshot, ColourDepth depth) {
  VideoState video;
  video.attribute_palette = kTextAttributePalette;
  const std::string dac = snapshot["dac"];
  for (std::size_t i = 0; i < video.dac.size(); ++i) video.dac[i] = HexByte(dac, i);
  std::vector<uint8_t> text;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string chars = snapshot["chars"][row], attrs = snapshot["attrs"][row];
    for (int column = 0; column < kTextColumns; ++column) {
      text.push_back(HexByte(chars, static_cast<std::size_t>(column)));
      text.push_back(HexByte(attrs, static_cast<std::size_t>(column)));
    }
  }
  const auto& unicode = snapshot["font"] == "program" ? TextFontUnicode : kAdapterFontUnicode;
  CellGrid grid;
  ComposeTextFrame({video, text, unicode, true, depth}, grid);
  return grid;
}

// The bytes the host writes to go from the first snapshot's screen to the
// second's, at each colour depth with and without left and right margins
// (xterm has them; tmux, kitty and the Linux console do not), and in 256
// colours inside GNU screen, which erases in the terminal's own background.
void BytesBetween(benchmark::State& state, const std::string& script, const char* what) {
  const std::vector<nlohmann::json> snapshots = Snapshots(script);
  if (snapshots.size() < 2 || snapshots[0]["mode"] != 3 || snapshots[1]["mode"] != 3 ||
      snapshots[0]["chars"] == snapshots[1]["chars"]) {
    state.SkipWithError((std::string("the reader in this build has no ") + what).c_str());
    return;
  }
  struct Figure {
    const char* name;
    ColourDepth depth;
    bool left_right_margins;
    bool background_erase = true;
    std::size_t bytes = 0;
  };
  std::array<Figure, 7> figures = {{{"bytes_24bit", ColourDepth::Direct24, false},
                                    {"bytes_24bit_margins", ColourDepth::Direct24, true},
                                    {"bytes_256", ColourDepth::Indexed256, false},
                                    {"bytes_256_margins", ColourDepth::Indexed256, true},
                                    {"bytes_16", ColourDepth::Ansi16, false},
                                    {"bytes_16_margins", ColourDepth::Ansi16, true},
                                    {"bytes_256_screen", ColourDepth::Indexed256, false, false}}};
  for (auto _ : state) {
    for (Figure& figure : figures) {
      ScreenPainter painter(figure.depth);
      painter.Place({});
      painter.UseLeftRightMargins(figure.left_right_margins);
      painter.UseBackgroundErase(figure.background_erase);
      std::string out;
      painter.Paint(GridOf(snapshots[0], figure.depth), out);
      out.clear();
      painter.Paint(GridOf(snapshots[1], figure.depth), out);
      figure.bytes = out.size();
    }
  }
  for (const Figure& figure : figures) {
    state.counters[figure.name] = static_cast<double>(figure.bytes);
  }
}

// The menu opens on the first item of the first section; Down moves to
// the next item.
void MenuMove(benchmark::State& state) {
  BytesBetween(state, "wait:300 Enter snap wait:37 Down snap", "menu");
}
BENCHMARK(MenuMove)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first article of the sample issue is longer than its window; Down
// scrolls it by one line. The first Down also lights the scroll bar's
// arrow up; the third is one in the middle of the text.
void ViewerFirstLineScroll(benchmark::State& state) {
  BytesBetween(state, "wait:300 Enter wait:37 Enter snap wait:37 Down snap", "article viewer");
}
BENCHMARK(ViewerFirstLineScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

void ViewerLineScroll(benchmark::State& state) {
  BytesBetween(state, "wait:300 Enter wait:37 Enter wait:37 Down wait:37 Down snap wait:37 Down snap",
               "article viewer");
}
BENCHMARK(ViewerLineScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// PgDn moves the article on by its window's 16 lines.
void ViewerPage(benchmark::State& state) {
  BytesBetween(state, "wait:300 Enter wait:37 Enter snap wait:37 PgDn snap", "article viewer");
}
BENCHMARK(ViewerPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// A program on a pseudo-terminal of 80x25 whose far side answers the
// queries a terminal would and keeps what the program writes.
class ProgramOnPty {
 public:
  ProgramOnPty(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               std::string answers)
      : answers_(std::move(answers)) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    size.ws_xpixel = 800;
    size.ws_ypixel = 500;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      for (const std::string& variable : environment) putenv(strdup(variable.c_str()));
      std::vector<char*> argv;
      for (const std::string& argument : arguments) argv.push_back(strdup(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Read on so that its restore is not blocked on a full terminal.
      ReadFor(200);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  // Reads until `until` is in the output, or nothing came for `quiet_ms`.
  void ReadUntil(std::string_view until, int quiet_ms) {
    char buffer[65536];
    while (until.empty() || output_.find(until) == std::string::npos) {
      pollfd poll_fd{master_, POLLIN, 0};
      if (poll(&poll_fd, 1, quiet_ms) <= 0) return;
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) return;
      output_.append(buffer, static_cast<std::size_t>(count));
      // Answer the queries once they have all come (they end with the
      // device attributes query).
      if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
        answered_ = true;
        [[maybe_unused]] const ssize_t written = write(master_, answers_.data(), answers_.size());
      }
    }
  }
  void ReadFor(int quiet_ms) { ReadUntil({}, quiet_ms); }
  void Type(std::string_view keys) {
    [[maybe_unused]] const ssize_t written = write(master_, keys.data(), keys.size());
  }
  const std::string& output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string answers_;
  bool answered_ = false;
  std::string output_;
};

// The reader from its start until the title picture is on the terminal:
// the bytes of the fade (after the set-up and the queries, before the
// picture's frame) and of the picture.
struct TitleFigures {
  std::size_t fade = 0, picture = 0;
  bool seen = false;
};

TitleFigures ReaderToTitle(const std::vector<std::string>& environment, const std::string& answers,
                           std::string_view picture_start) {
  ProgramOnPty reader({ORM_READER_PLAIN_BINARY, "--host=terminal", "-C", SampleIssueDirectory()},
                      environment, answers);
  reader.ReadUntil(picture_start, 5000);
  // The title waits for a key: once the picture is sent, nothing follows.
  reader.ReadFor(500);
  const std::string& output = reader.output();
  TitleFigures figures;
  const std::size_t queries_end = output.find(sequence::kDeviceAttributesQuery);
  const std::size_t picture = output.find(picture_start);
  if (queries_end == std::string::npos || picture == std::string::npos) return figures;
  // The picture's frame starts with a cleared screen.
  const std::size_t frame = output.rfind(sequence::kEraseScreen, picture);
  if (frame == std::string::npos || frame < queries_end) return figures;
  figures.fade = frame - (queries_end + sequence::kDeviceAttributesQuery.size());
  figures.picture = output.size() - picture;
  figures.seen = true;
  return figures;
}

// The fade before the title, at each colour depth, and the title picture
// through each image protocol: sixel (in the device attributes), kitty's
// (answered for) and iTerm2's (named by TERM_PROGRAM). The pixels of the
// pseudo-terminal's cells are 10x20.
void TitleFadeAndPicture(benchmark::State& state) {
  struct Run {
    const char* fade_name;
    const char* picture_name;
    std::vector<std::string> environment;
    std::string answers;
    std::string_view picture_start;
    TitleFigures figures;
  };
  std::array<Run, 3> runs = {{
      {"fade_24bit", "picture_sixel", {"TERM=xterm-256color", "COLORTERM=truecolor"},
       "\x1b[?62;4;22c", "\x1bP0;1;0q"},
      {"fade_256", "picture_kitty", {"TERM=xterm-256color", "COLORTERM="},
       "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "\x1b_Ga=T"},
      {"fade_16", "picture_iterm2", {"TERM=xterm", "COLORTERM=", "TERM_PROGRAM=iTerm.app"},
       "\x1b[?62;22c", "\x1b]1337;File="},
  }};
  for (auto _ : state) {
    for (Run& run : runs) {
      run.figures = ReaderToTitle(run.environment, run.answers, run.picture_start);
    }
  }
  for (const Run& run : runs) {
    if (!run.figures.seen) {
      state.SkipWithError((std::string("no title picture for ") + run.picture_name).c_str());
      return;
    }
    state.counters[run.fade_name] = static_cast<double>(run.figures.fade);
    state.counters[run.picture_name] = static_cast<double>(run.figures.picture);
  }
}
BENCHMARK(TitleFadeAndPicture)->Iterations(1)->Unit(benchmark::kSecond);

// less on the first article's text, on the same kind of pseudo-terminal:
// the bytes for j (one line) and for PgDn (a page of 24 lines).
void LessAnchor(benchmark::State& state) {
  const std::string less = "/usr/bin/less";
  if (access(less.c_str(), X_OK) != 0) {
    state.SkipWithError("less is not installed");
    return;
  }
  std::size_t line = 0, page = 0;
  for (auto _ : state) {
    ProgramOnPty pager({less, ORM_SOURCE_DIR "/issue/editorial/welcome.txt"},
                       {"TERM=xterm-256color", "LESS=", "LESSHISTFILE=-", "LESSOPEN="}, "");
    pager.ReadFor(300);
    std::size_t before = pager.output().size();
    pager.Type("j");
    pager.ReadFor(150);
    line = pager.output().size() - before;
    before = pager.output().size();
    pager.Type("\x1b[6~");
    pager.ReadFor(150);
    page = pager.output().size() - before;
    pager.Type("q");
    pager.ReadFor(100);
  }
  state.counters["less_line_bytes"] = static_cast<double>(line);
  state.counters["less_page_bytes"] = static_cast<double>(page);
}
BENCHMARK(LessAnchor)->Iterations(1)->Unit(benchmark::kMillisecond);

uint64_t CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  uint64_t utime = 0, stime = 0;
  // Fields from the state on: utime and stime are the 12th and 13th.
  for (int index = 1; index <= 13 && fields >> field; ++index) {
    if (index == 12) utime = std::stoull(field);
    if (index == 13) stime = std::stoull(field);
  }
  return utime + stime;
}

// The reader on a terminal at the menu, touched by nothing for 10 seconds.
void IdleMenuCpu(benchmark::State& state) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
    execl(ORM_READER_PLAIN_BINARY, ORM_READER_PLAIN_BINARY, "--host=terminal", "-C",
          SampleIssueDirectory().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The terminal's side: read what the reader writes, answer nothing.
  std::atomic<bool> stop = false;
  std::atomic<uint64_t> bytes = 0;
  std::thread terminal([&] {
    char buffer[65536];
    while (!stop) {
      pollfd poll_fd{master, POLLIN, 0};
      if (poll(&poll_fd, 1, 20) > 0) {
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count > 0) bytes += static_cast<uint64_t>(count);
      }
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  [[maybe_unused]] const ssize_t typed = write(master, "\r", 1);  // past the title picture
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
  double cpu_percent = 0, bytes_per_second = 0;
  for (auto _ : state) {
    if (!running) break;
    const uint64_t ticks_before = CpuTicks(pid);
    const uint64_t bytes_before = bytes;
    constexpr int kIdleSeconds = 10;
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const uint64_t ticks = CpuTicks(pid) - ticks_before;
    cpu_percent = 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
                  kIdleSeconds;
    bytes_per_second = static_cast<double>(bytes - bytes_before) / kIdleSeconds;
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  stop = true;
  terminal.join();
  close(master);
  if (!running) {
    state.SkipWithError("the reader in this build ends before it idles in the menu");
    return;
  }
  state.counters["cpu_percent"] = cpu_percent;
  state.counters["bytes_per_second"] = bytes_per_second;
}
BENCHMARK(IdleMenuCpu)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
