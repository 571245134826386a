// The reader inside GNU screen, whose own terminal is libvterm on a
// pseudo-terminal: screen passes COLORTERM=truecolor on from outside but
// shows no 24-bit colour, so the reader must use 256 colours there; what
// screen then draws on its terminal is held against the headless host.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "hosts/terminal/dump_screen.h"
#include "hosts/terminal/pty_terminal.h"
#include "hosts/terminal/reader_runs.h"
#include "hosts/terminal/text_frame.h"
#include "pc/vga_palettes.h"
#include "support/dump_reader.h"
#include "support/temp_dir.h"

namespace {
// Used both for the check that skips the test and as the program to start, so the path has to be
// absolute.
constexpr const char* kScreen = "/usr/bin/screen";

// The index counts bytes, not characters: index 3 reads the digits at 6 and 7. std::stoi throws on
// text that does not begin with a hex digit, which fails the test.
uint8_t HexByte(const std::string& hex, std::size_t index) {
  return static_cast<uint8_t>(std::stoi(hex.substr(index * 2, 2), nullptr, 16));
}

// Where screen's terminal shows other characters or palette colours than
// the snapshot in 256 colours (a blank's foreground aside), described.
std::string Differences256(const VtermScreen& screen, const nlohmann::json& snapshot,
                           const std::vector<std::u32string>& animated) {
  // The snapshot carries its own DAC values, so the expected colours follow the palette of that
  // moment, fades included, rather than a fixed table.
  VideoState video;
  video.attribute_palette = kTextAttributePalette;
  const std::string dac = snapshot["dac"];
  for (std::size_t i = 0; i < video.dac.size(); ++i) video.dac[i] = HexByte(dac, i);
  const std::vector<std::u32string> rows = ShownRows(snapshot);
  std::string out;
  int differing = 0;
  for (int row = 0; row < kTextRows; ++row) {
    const std::string attrs = snapshot["attrs"][row];
    for (int column = 0; column < kTextColumns; ++column) {
      // A cell that changes between the two headless snapshots has no one right value to compare,
      // so it is left out.
      if (animated[row][column] != U' ') continue;
      const uint8_t attribute = HexByte(attrs, static_cast<std::size_t>(column));
      // A 4-bit attribute colour goes through the attribute palette to a DAC entry, and the colour
      // found there to the 256-colour index the terminal should report.
      const auto colour = [&](int index) {
        return static_cast<int>(ToTerminalColour(
            ColourDepth::Indexed256, DacColour(video, video.attribute_palette[index])));
      };
      const VtermScreen::Cell cell = screen.At(row, column);
      const bool blank = rows[row][column] == U' ';
      // Attribute 0x1F asks for background 1 and foreground 15. The mask with 7 drops the top bit,
      // so 0x9F gives background 1 too.
      if (cell.character == rows[row][column] && cell.background_index == colour((attribute >> 4) & 7) &&
          (blank || cell.foreground_index == colour(attribute & 0x0F))) {
        continue;
      }
      // Each differing cell is counted, but only the first three are described, to keep the
      // failure message short.
      if (++differing <= 3) {
        out += "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
               ": shows colours " + std::to_string(cell.foreground_index) + " on " +
               std::to_string(cell.background_index) + "; ";
      }
    }
  }
  // The empty string means a match; the polling in the test ends on it.
  return differing == 0 ? "" : std::to_string(differing) + " cells differ: " + out;
}

TEST(TerminalInScreen, ShowsTheMenuIn256ColoursAndGivesTheWindowBack) {
  if (access(kScreen, X_OK) != 0) GTEST_SKIP() << "GNU screen is not installed";
  constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    // Runs 0, 1 and 2 send SIGTERM, SIGHUP and SIGINT, and run 3 begins again with SIGTERM.
    const int signal_number = kSignals[static_cast<std::size_t>(run_number) % kSignals.size()];
    SCOPED_TRACE(strsignal(signal_number));
    // A shell reports a child ended by a signal as 128 plus its number, so SIGTERM (15) gives 143.
    const std::string status = "reader status " + std::to_string(128 + signal_number);
    TempDir directory;
    PackTestIssue(directory.path());
    const std::string sockets = directory.path() + "/sockets";
    // screen refuses a socket directory that others can enter, hence mode 0700.
    mkdir(sockets.c_str(), 0700);
    std::ofstream(directory.path() + "/screenrc") << "startup_message off\nterm screen-256color\n";
    // The final sleep keeps the window open; without it screen would end with its last window, and
    // the status line could not be read.
    std::ofstream(directory.path() + "/run.sh")
        << "'" << ORM_READER_BINARY << "' --host=terminal -C '" << directory.path() << "' 2>'"
        << directory.path() << "/stderr.txt'\necho \"reader status $?\"\nexec sleep 600\n";
    std::vector<std::string> environment = TerminalEnvironmentVariables("xterm-256color", "truecolor");
    environment.push_back("SCREENDIR=" + sockets);
    environment.push_back("HOME=" + directory.path());
    PtyTerminal terminal(kTextRows, kTextColumns);
    ProcessOnTerminal screen(terminal,
                             {kScreen, "-c", directory.path() + "/screenrc", "/bin/sh",
                              directory.path() + "/run.sh"},
                             environment, directory.path(), directory.path() + "/screen_stderr.txt");
    // The title picture, in block characters down to the last row.
    ASSERT_TRUE(terminal.WaitFor(
        [](const VtermScreen& shown) { return !shown.At(kTextRows - 1, kTextColumns / 2).default_background; },
        15000));
    terminal.Type("\r");
    const std::string dump = directory.path() + "/menu.json";
    // Two snapshots of the same menu at different times let AnimatedCells find what moves.
    RunHeadless(directory.path(), "wait:300 Enter wait:300 snap wait:137 snap", dump, {"--mouse"});
    const auto records = ReadDump(dump);
    ASSERT_GE(records.size(), 2u);
    const auto animated = AnimatedCells(records[0], records[1]);
    std::string differences;
    EXPECT_TRUE(terminal.WaitFor(
        [&](const VtermScreen& shown) {
          // Kept outside the lambda so that a timeout reports the differences of the last look.
          differences = Differences256(shown, records[0], animated);
          return differences.empty();
        },
        5000))
        << differences;
    // The signal to the reader: screen, its server, the window's shell, the reader.
    pid_t reader = screen.pid();
    // Each step reads the first child from /proc. With no child the value stays -1, which ends the
    // loop and fails the assertion below.
    for (int depth = 0; depth < 3 && reader > 0; ++depth) {
      const std::string pid = std::to_string(reader);
      reader = -1;
      std::ifstream("/proc/" + pid + "/task/" + pid + "/children") >> reader;
    }
    ASSERT_GT(reader, 0);
    // Makes sure the walk ended at the reader before a signal is sent to that process.
    ASSERT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(reader) + "/exe"),
              std::filesystem::path(ORM_READER_BINARY));
    kill(reader, signal_number);
    EXPECT_TRUE(terminal.WaitFor(
        [&](const VtermScreen& shown) {
          // All three must hold in one look: the shell's line may only count together with a
          // visible cursor and mouse reporting off.
          return shown.Text().find(status) != std::string::npos && shown.CursorVisible() &&
                 shown.MouseMode() == 0;
        },
        5000))
        << [&] {
             std::string text;
             terminal.WithScreen([&](const VtermScreen& shown) { text = shown.Text(); });
             return text;
           }();
  }
}
}  // namespace
