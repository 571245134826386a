// The reader on a pseudo-terminal, its output read back through libvterm and
// held against the headless host's dump of the same key script.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "formats/cp437.h"
#include "hosts/terminal/dump_screen.h"
#include "hosts/terminal/pty_terminal.h"
#include "hosts/terminal/reader_runs.h"
#include "support/dump_reader.h"
#include "support/temp_dir.h"

namespace {
// Each "wait:37" is one and a half of the menu's 25 ms idle steps: two idle
// passes in either host, so what turns once a pass (the menu's spinner)
// turns as often under the real clock as under the virtual one. It is also
// long enough for the terminal host to draw the state the snapshot holds.
// Through the title picture, the menu, the long article scrolled by line
// and by page, back to the menu, another section, and out with Esc.
constexpr std::string_view kTourScript =
    "wait:300 snap Enter snap wait:37 Enter snap wait:37 Down snap wait:37 Down snap wait:37 "
    "PgDn snap wait:37 Up snap wait:37 Esc snap wait:37 Right snap wait:37 Esc";

struct TerminalRun {
  std::vector<nlohmann::json> dump;
  std::vector<VtermScreen::State> history;
  VtermScreen::State final_screen;
  std::optional<int> status;
  termios modes{};
  bool cursor_visible = false;
  int mouse_mode = -1;
  std::string output;
  std::string title;
  int unread_input = -1;
};

TerminalRun RunOnTerminal(const std::string& directory, std::string_view script, int rows,
                          int columns) {
  PtyTerminal terminal(rows, columns);
  terminal.RecordHistory();
  const std::string dump_file = directory + "/terminal.json";
  TerminalRun run;
  {
    ProcessOnTerminal reader(terminal,
                             {ORM_READER_BINARY, "--host=terminal", "-C", directory,
                              "--keys=" + std::string(script), "--dump=" + dump_file},
                             TerminalEnvironmentVariables(), directory, directory + "/stderr.txt");
    run.status = reader.WaitExit();
  }
  terminal.WaitQuiet();
  run.dump = ReadDump(dump_file);
  run.history = terminal.History();
  run.modes = terminal.SlaveModes();
  run.output = terminal.Output();
  ioctl(terminal.slave_fd(), FIONREAD, &run.unread_input);
  terminal.WithScreen([&run](const VtermScreen& screen) {
    run.final_screen = screen.Capture();
    run.cursor_visible = screen.CursorVisible();
    run.mouse_mode = screen.MouseMode();
    run.title = screen.Title();
  });
  return run;
}

// The final text screen as the reader leaves it on standard output.
std::string FinalText(const nlohmann::json& end) {
  std::vector<std::string> rows;
  for (const auto& row : end["text"]) {
    std::string text = row;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

std::string ScreenText(const VtermScreen::State& state) {
  std::vector<std::string> rows;
  for (int row = 0; row < state.rows; ++row) {
    std::string text;
    for (int column = 0; column < state.columns; ++column) {
      AppendUtf8(text, state.At(row, column).character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

// A picture is on the alternate screen: the cells of the middle row are
// drawn in colours, not left in the terminal's default.
bool ShowsAPicture(const VtermScreen::State& state) {
  if (!state.alternate_screen) return false;
  const int row = state.rows / 2;
  int coloured = 0;
  for (int column = 0; column < state.columns; ++column) {
    coloured += state.At(row, column).default_background ? 0 : 1;
  }
  return coloured >= state.columns / 2;
}

// Each snapshot, in order, is a state the terminal showed, the menu's
// spinner perhaps turned on.
void ExpectEverySnapshotShown(const TerminalRun& run, int left, int top) {
  std::size_t from = 0;
  for (const nlohmann::json& snapshot : run.dump) {
    if (snapshot["kind"] != "snap") continue;
    std::string closest = "the terminal showed nothing after the previous snapshot";
    std::size_t closest_cells = SIZE_MAX;
    bool found = false;
    for (std::size_t at = from; at < run.history.size() && !found; ++at) {
      const VtermScreen::State& state = run.history[at];
      if (snapshot["mode"] == 0x13) {
        found = ShowsAPicture(state);
        closest = "no picture was shown";
      } else {
        const std::string differences = TextDifferences(state, snapshot, left, top, true);
        found = differences.empty();
        const std::size_t cells = found ? 0 : std::strtoul(differences.c_str(), nullptr, 10);
        if (cells > 0 && cells < closest_cells) {
          closest_cells = cells;
          closest = differences;
        }
      }
      if (found) from = at;
    }
    EXPECT_TRUE(found) << "snapshot at " << snapshot["t_ms"] << " ms, mode " << snapshot["mode"]
                       << ": " << closest;
  }
}

void ExpectRestored(const TerminalRun& run) {
  EXPECT_FALSE(run.final_screen.alternate_screen);
  EXPECT_TRUE(run.cursor_visible);
  EXPECT_EQ(run.mouse_mode, 0);
  EXPECT_TRUE(run.modes.c_lflag & ICANON);
  EXPECT_TRUE(run.modes.c_lflag & ECHO);
  EXPECT_TRUE(run.modes.c_lflag & ISIG);
  EXPECT_TRUE(run.modes.c_oflag & OPOST);
  EXPECT_EQ(run.unread_input, 0) << "input left for the shell";
}

struct SizeCase {
  int rows, columns;
};

class TerminalThroughVterm : public testing::TestWithParam<SizeCase> {};

TEST_P(TerminalThroughVterm, ShowsWhatTheHeadlessHostDumpsAndRestoresTheTerminal) {
  TempDir directory;
  PackTestIssue(directory.path());
  const std::string headless_dump = directory.path() + "/headless.json";
  const int headless_status =
      RunHeadless(directory.path(), std::string(kTourScript), headless_dump, {"--mouse"});
  const TerminalRun run =
      RunOnTerminal(directory.path(), kTourScript, GetParam().rows, GetParam().columns);
  const std::vector<nlohmann::json> headless = ReadDump(headless_dump);

  ASSERT_TRUE(run.status) << "the reader did not end";
  EXPECT_EQ(*run.status, headless_status);
  // The terminal host was shown the same machine states as the headless one.
  ASSERT_EQ(run.dump.size(), headless.size());
  ASSERT_FALSE(run.dump.empty());
  for (std::size_t i = 0; i < headless.size(); ++i) {
    EXPECT_EQ(MachineState(run.dump[i]), MachineState(headless[i])) << "record " << i;
  }
  // ... and showed each of them cell for cell.
  ExpectEverySnapshotShown(run, (GetParam().columns - 80) / 2, (GetParam().rows - 25) / 2);
  // The fade at the start darkens the DOS prompt step by step, and the
  // terminal showed the steps in their exact colours.
  const int left = (GetParam().columns - 80) / 2, top = (GetParam().rows - 25) / 2;
  std::vector<Rgb8> fade;
  for (const VtermScreen::State& state : run.history) {
    if (!state.alternate_screen || state.At(top, left).character != U'C') continue;
    const Rgb8 colour = state.At(top, left).foreground;
    if (fade.empty() || !(fade.back() == colour)) fade.push_back(colour);
  }
  ASSERT_GE(fade.size(), 20u) << "the fade's steps were not shown";
  EXPECT_EQ(fade.front(), (Rgb8{170, 170, 170}));
  for (std::size_t i = 1; i < fade.size(); ++i) EXPECT_LT(fade[i].red, fade[i - 1].red);
  // After the end the final text is on the normal screen and the terminal
  // is as it was.
  EXPECT_EQ(ScreenText(run.final_screen), FinalText(run.dump.back()));
  ExpectRestored(run);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalThroughVterm,
                         testing::Values(SizeCase{25, 80}, SizeCase{31, 100}));

// The article and the item name are full of the bytes a terminal acts on;
// they show as their code page 437 glyphs and none of them acts.
TEST(TerminalSafety, NoByteOfTheDataFileActsOnTheTerminal) {
  TempDir directory;
  PackTestIssue(directory.path());
  constexpr std::string_view kScript =
      "wait:300 Enter snap wait:37 Down snap wait:37 Enter snap wait:37 Down snap wait:37 PgDn snap "
      "wait:37 Esc snap wait:37 Esc";
  const std::string headless_dump = directory.path() + "/headless.json";
  RunHeadless(directory.path(), std::string(kScript), headless_dump, {"--mouse"});
  const TerminalRun run = RunOnTerminal(directory.path(), kScript, 25, 80);
  ASSERT_TRUE(run.status);
  const std::vector<nlohmann::json> headless = ReadDump(headless_dump);
  ASSERT_EQ(run.dump.size(), headless.size());
  for (std::size_t i = 0; i < headless.size(); ++i) {
    EXPECT_EQ(MachineState(run.dump[i]), MachineState(headless[i])) << "record " << i;
  }
  ExpectEverySnapshotShown(run, 0, 0);
  EXPECT_EQ(run.title, "") << "an operating system command set the title";
  // Sequences the host never writes after its own queries at start (which
  // end with the device attributes), all of which the article holds.
  const std::size_t queries_end = run.output.find("\x1b[c");
  ASSERT_NE(queries_end, std::string::npos);
  const std::string_view after_queries = std::string_view(run.output).substr(queries_end);
  for (const std::string_view sequence :
       {"\x1b]", "\x1bP", "\x1b" "c", "\x1b[6n", "\x1b[5i", "\x1b[>c", "\x1b" "7", "\x1b" "8",
        "\x1bM", "\x1b" "D", "\x1b" "E", "\x1b[31m", "\x1b_Gi=1"}) {
    EXPECT_EQ(after_queries.find(sequence), std::string::npos)
        << testing::PrintToString(std::string(sequence));
  }
  EXPECT_EQ(ScreenText(run.final_screen), FinalText(run.dump.back()));
  ExpectRestored(run);
}

// Without the data file the reader ends in a runtime error: the terminal is
// given back, and the message stays on the normal screen as DOS leaves it.
TEST(TerminalEnd, ARuntimeErrorLeavesItsMessageOnTheNormalScreen) {
  TempDir directory;
  constexpr std::string_view kScript = "wait:300 Enter";
  const std::string headless_dump = directory.path() + "/headless.json";
  const int headless_status =
      RunHeadless(directory.path(), std::string(kScript), headless_dump, {"--mouse"});
  ASSERT_NE(headless_status, 0);
  ASSERT_NE(headless_status, 124);
  const TerminalRun run = RunOnTerminal(directory.path(), kScript, 25, 80);
  ASSERT_TRUE(run.status);
  EXPECT_EQ(*run.status, headless_status);
  const std::vector<nlohmann::json> headless = ReadDump(headless_dump);
  ASSERT_FALSE(headless.empty());
  const std::string final_text = FinalText(headless.back());
  EXPECT_NE(final_text.find("Runtime error"), std::string::npos) << final_text;
  EXPECT_EQ(ScreenText(run.final_screen), final_text);
  ExpectRestored(run);
  std::ifstream errors(directory.path() + "/stderr.txt");
  const std::string explanation((std::istreambuf_iterator<char>(errors)), {});
  EXPECT_NE(explanation.find("NEWS0009.ORM"), std::string::npos) << explanation;
}

// A person's run with a dump and no key script: the dump records its end.
TEST(TerminalDump, OfAPersonsRunRecordsItsEnd) {
  TempDir directory;
  PackTestIssue(directory.path());
  PtyTerminal terminal(25, 80);
  const std::string dump_file = directory.path() + "/person.json";
  ProcessOnTerminal reader(terminal,
                           {ORM_READER_BINARY, "--host=terminal", "-C", directory.path(), "--dump=" + dump_file},
                           TerminalEnvironmentVariables(), directory.path(), directory.path() + "/stderr.txt");
  ASSERT_TRUE(terminal.WaitFor([](const VtermScreen& screen) { return screen.AlternateScreen(); }, 10000));
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitFor(
      [](const VtermScreen& screen) { return screen.Text().find("Scrolling") != std::string::npos; }, 10000));
  terminal.Type("\x1b");
  EXPECT_EQ(reader.WaitExit(), 0);
  const std::vector<nlohmann::json> dump = ReadDump(dump_file);
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(dump.back()["exit_code"], 0);
}

TEST(TerminalHostChoice, TheTerminalHostNeedsATerminal) {
  TempDir directory;
  EXPECT_EQ(RunReaderOffTerminal({"--host=terminal", "-C", directory.path()}), 64);
}

// On a terminal that cannot show a screen, or with only standard input a
// terminal, the terminal host, or the host --host=auto means off a desktop,
// cannot start; the sentence says which it is.
struct TerminalLack {
  const char* what;
  const char* host;
  std::optional<std::string> term;  // none: unset
  bool output_to_a_file;
  const char* says;
};
class TerminalHostNeeds : public testing::TestWithParam<TerminalLack> {};

TEST_P(TerminalHostNeeds, ATerminalThatCanMoveItsCursor) {
  const TerminalLack& lack = GetParam();
  TempDir directory;
  PtyTerminal terminal(25, 80);
  std::vector<std::string> environment;
  for (const std::string& variable : TerminalEnvironmentVariables("", "")) {
    if (!variable.starts_with("TERM=")) environment.push_back(variable);
  }
  if (lack.term) environment.push_back("TERM=" + *lack.term);
  const std::string out = directory.path() + "/out.txt";
  std::vector<std::string> command{ORM_READER_BINARY, std::string("--host=") + lack.host, "-C", directory.path()};
  if (lack.output_to_a_file) command.insert(command.begin(), {"/bin/sh", "-c", "exec \"$@\" > '" + out + "'", "sh"});
  ProcessOnTerminal reader(terminal, command, environment, directory.path(), directory.path() + "/stderr.txt");
  EXPECT_EQ(reader.WaitExit(), 64);
  std::ifstream errors(directory.path() + "/stderr.txt");
  const std::string message((std::istreambuf_iterator<char>(errors)), {});
  EXPECT_EQ(message, std::string("ormnews: ") + lack.says + "\n");
}

constexpr const char* kCannotMoveItsCursor =
    "the terminal host needs a terminal that can move its cursor (TERM is unset or dumb)";
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalHostNeeds,
    testing::Values(
        TerminalLack{"dumb", "terminal", "dumb", false, kCannotMoveItsCursor},
        TerminalLack{"empty", "terminal", "", false, kCannotMoveItsCursor},
        TerminalLack{"unset", "terminal", std::nullopt, false, kCannotMoveItsCursor},
        TerminalLack{"output_to_a_file", "terminal", "xterm", true,
                     "the terminal host needs standard input and output to be a terminal"},
        TerminalLack{"auto_on_a_dumb_terminal", "auto", "dumb", false,
                     "no display could be opened and the terminal cannot move its cursor (TERM is unset or dumb); "
                     "run it on a desktop or in a terminal that can, or give --host=headless with a key script"},
        TerminalLack{"auto_with_output_to_a_file", "auto", "xterm", true,
                     "no display could be opened and standard input and output are not a terminal; run it on a "
                     "desktop or in a terminal, or give --host=headless with a key script"}),
    [](const testing::TestParamInfo<TerminalLack>& info) { return std::string(info.param.what); });

// With no descriptor left for its wake-up pipe the terminal host cannot
// start: the run ends as for any host that cannot start, saying why, and
// the terminal is left as it was.
TEST(TerminalHostChoice, AHostThatCannotStartEndsTheRunAsEveryHostDoes) {
  TempDir directory;
  PackTestIssue(directory.path());
  PtyTerminal terminal(25, 80);
  const termios before = terminal.SlaveModes();
  ProcessOnTerminal reader(terminal,
                           // Descriptor 3 alone free, whatever the test's process left open there.
                           {"/bin/sh", "-c", "exec 3>&-; ulimit -n 4 && exec \"$@\"", "sh", ORM_PLAIN_READER_BINARY,
                            "--host=terminal", "-C", directory.path()},
                           TerminalEnvironmentVariables(), directory.path(), directory.path() + "/stderr.txt");
  EXPECT_EQ(reader.WaitExit(), 64);
  std::ifstream errors(directory.path() + "/stderr.txt");
  const std::string message((std::istreambuf_iterator<char>(errors)), {});
  EXPECT_EQ(message, "ormnews: cannot start the terminal: cannot make a pipe: Too many open files\n");
  EXPECT_EQ(terminal.SlaveModes().c_lflag, before.c_lflag);
}

TEST(TerminalHostChoice, AutoTakesTheTerminalWithoutADisplay) {
  TempDir directory;
  PackTestIssue(directory.path());
  PtyTerminal terminal(25, 80);
  ProcessOnTerminal reader(terminal, {ORM_READER_BINARY, "-C", directory.path()},
                           TerminalEnvironmentVariables(), directory.path(),
                           directory.path() + "/stderr.txt");
  EXPECT_TRUE(terminal.WaitFor([](const VtermScreen& screen) {
    return screen.AlternateScreen() && screen.MouseMode() == VTERM_PROP_MOUSE_MOVE;
  }));
  kill(reader.pid(), SIGTERM);
  EXPECT_EQ(reader.WaitExit(), 128 + SIGTERM);
}
}  // namespace
