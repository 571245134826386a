// The reader in tmux: driven with send-keys, read back with capture-pane,
// held against the headless host given the same keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "pc/adapter_font.h"
#include "formats/cp437.h"
#include "hosts/terminal/band_walk.h"
#include "hosts/terminal/dump_screen.h"
#include "hosts/terminal/reader_runs.h"
#include "program/resources/text_font.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// Looks in three fixed folders in this order and does not consult PATH. An empty result makes the
// tests skip themselves.
std::optional<std::string> FindTmux() {
  for (const char* directory : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const std::string path = std::string(directory) + "/tmux";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

// Runs a program and gives its standard output.
std::string Capture(const std::vector<std::string>& arguments) {
  // The pointers lead into the caller's strings, which outlive the exec. execv wants non-const
  // pointers and a null at the end.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The pipe takes the place of standard output before both original ends are closed. execv does
    // not search PATH, so the first argument has to be a full path.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves the test's own exit handlers and buffered
    // output, copied by fork, alone.
    _exit(127);
  }
  // While the parent held this write end open, the read loop would never see the end of the
  // output.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Read to the end before waiting: a child with more output than the pipe holds would block, and
  // waitpid with it.
  for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(count));
  close(out[0]);
  // Collects the child but drops its status, so a failed command shows only as missing or
  // unexpected text.
  waitpid(pid, nullptr, 0);
  return text;
}

// A tmux server of the test's own, with one window (80x25 unless told)
// running the reader from a shell that then says how it ended and shows the
// terminal's modes.
class TmuxSession {
 public:
  TmuxSession(const std::string& tmux, const std::string& directory, int rows = 25)
      : tmux_(tmux), socket_(directory + "/tmux.socket") {
    const std::string script = directory + "/run.sh";
    // The shell outlives the reader, so it can print the exit status and then the modes the reader
    // left behind. The sleep keeps the pane open for reading. Leak detection is off so that a leak
    // report cannot change the exit status.
    std::ofstream(script) << "COLORTERM=truecolor ASAN_OPTIONS=detect_leaks=0 '" << ORM_READER_BINARY
                          << "' --host=terminal -C '" << directory << "' 2>'" << directory
                          << "/stderr.txt'\n"
                          << "echo \"reader status $?\"\nstty -a\nexec sleep 600\n";
    // No user configuration is read, and the session starts detached because the test has no
    // terminal to attach.
    Tmux({"-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", std::to_string(rows), "-s", "orm",
          "sh " + script});
  }
  // Ends the server together with its window, or the shell's sleep would go on after the test.
  ~TmuxSession() { Tmux({"kill-server"}); }

  // The socket in front of each command keeps it on this server, away from one the user may be
  // running. The arguments are taken by value because they are extended here.
  std::string Tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {tmux_, "-S", socket_});
    return Capture(arguments);
  }
  // Expands a tmux format for the session; the line end is removed so that flags compare directly
  // with "0" and "1".
  std::string Format(const std::string& format) const {
    std::string value = Tmux({"display-message", "-p", "-t", "orm", format});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  // With -J tmux keeps trailing spaces, so they are trimmed here. Blank rows stay as empty
  // strings, which keeps the rows below them at their places.
  std::vector<std::string> Pane() const {
    std::istringstream text(Tmux({"capture-pane", "-p", "-J", "-t", "orm"}));
    std::vector<std::string> rows;
    for (std::string row; std::getline(text, row);) {
      while (!row.empty() && row.back() == ' ') row.pop_back();
      rows.push_back(row);
    }
    return rows;
  }
  // Takes tmux's key names, such as NPage or Escape, not the headless script's.
  void SendKey(const std::string& key) const { Tmux({"send-keys", "-t", "orm", key}); }
  // The reader: the child of the pane's shell.
  pid_t ReaderPid() const {
    // Gives -1 when the shell has no child, so callers check the result before sending a signal:
    // kill with -1 would reach every process it may.
    const std::string shell = Format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = -1;
    children >> pid;
    return pid;
  }
  // Looks every 20 ms, 500 times by default, and once more after the last sleep. Only the sleeps
  // count towards the limit, so slow conditions, such as those that start tmux, make the real wait
  // longer.
  bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 10000) const {
    for (int waited = 0; waited < timeout_ms; waited += 20) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }

 private:
  std::string tmux_;
  std::string socket_;  // in the test's directory, which goes with it
};

// stty -a lists each mode as a word, with a minus when it is off.
bool ModesAreCooked(const std::string& stty) {
  // Whole words are compared, so "-icanon" does not pass for "icanon". Other words in the text do
  // no harm, which lets callers pass the whole pane.
  std::istringstream words(stty);
  std::set<std::string> modes;
  for (std::string word; words >> word;) modes.insert(word);
  for (const char* mode : {"icanon", "echo", "isig", "opost", "icrnl"}) {
    if (!modes.contains(mode) || modes.contains(std::string("-") + mode)) return false;
  }
  return true;
}

// Each row gets a line end, blank ones too, so text at position 0 is text at the top left of the
// pane.
std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// One key under its two names: the headless script's and the one send-keys knows.
struct KeyName {
  std::string_view script, tmux;
};
// Through the title picture, into the long article, a line and a page
// down, back to the menu and out.
constexpr std::array<KeyName, 6> kKeys = {{{"Enter", "Enter"},
                                           {"Enter", "Enter"},
                                           {"Down", "Down"},
                                           {"PgDn", "NPage"},
                                           {"Esc", "Escape"},
                                           {"Esc", "Escape"}}};

// The tmux session runs on from key to key, while the headless host starts afresh each time and
// replays all keys so far. Both should then stand at the same screen.
TEST(TerminalInTmux, DrivenBySendKeysShowsWhatTheHeadlessHostShows) {
  const auto tmux = FindTmux();
  if (!tmux) GTEST_SKIP() << "tmux is not installed";
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    SCOPED_TRACE("run " + std::to_string(run_number + 1));
    TempDir directory;
    PackTestIssue(directory.path());
    TmuxSession session(*tmux, directory.path());
    // The alternate screen shows that the reader has taken over the terminal; keys sent earlier
    // could go astray.
    ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "1"; }));
    // The title picture waits for a key once the fade is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    std::string keys_so_far = "wait:300";
    bool ended = false;
    for (const KeyName& key : kKeys) {
      session.SendKey(std::string(key.tmux));
      keys_so_far += " " + std::string(key.script);
      const std::string early = directory.path() + "/early.json";
      const std::string late = directory.path() + "/late.json";
      // The early and late snapshots are taken in separate runs, at 100 and 337 after the same
      // last key, so that cells that blink or move differ between them.
      RunHeadless(directory.path(), keys_so_far + " wait:100 snap", early, {"--mouse"});
      RunHeadless(directory.path(), keys_so_far + " wait:337 snap", late, {"--mouse"});
      const auto early_dump = ReadDump(early), late_dump = ReadDump(late);
      ASSERT_FALSE(early_dump.empty());
      // The last record tells how the headless run ended; a snapshot asked for just before it is
      // the record in front.
      const nlohmann::json& end = early_dump.back();
      if (end["reason"] == "exit") {
        // The reader ended with this key: its final text is on the normal screen.
        std::string final_text;
        // Trailing spaces and blank rows are cut to match Pane, which trims its rows, and because
        // the shell's lines follow directly after the text.
        for (const auto& row : end["text"]) {
          std::string text = row;
          while (!text.empty() && text.back() == ' ') text.pop_back();
          final_text += text + "\n";
        }
        while (final_text.ends_with("\n\n")) final_text.pop_back();
        ASSERT_TRUE(session.WaitUntil([&] {
          return Joined(session.Pane()).find("reader status") != std::string::npos;
        })) << Joined(session.Pane());
        const std::string pane = Joined(session.Pane());
        // rfind with position 0 tests for a prefix: the final text has to begin at the top of the
        // pane, with nothing before it.
        EXPECT_EQ(pane.rfind(final_text, 0), 0u) << pane;
        EXPECT_NE(pane.find("reader status " + std::to_string(end["exit_code"].get<int>())),
                  std::string::npos)
            << pane;
        ended = true;
        break;
      }
      const nlohmann::json& snapshot = early_dump[early_dump.size() - 2];
      // Snapshots in other modes, such as the title picture, have no text to hold against the
      // pane; the walk just goes on to the next key.
      if (snapshot["mode"] != 3) continue;
      const auto animated = AnimatedCells(snapshot, late_dump[late_dump.size() - 2]);
      EXPECT_TRUE(session.WaitUntil([&] { return PaneShows(session.Pane(), snapshot, animated); }, 5000))
          << "after " << keys_so_far << ":\n" << Joined(session.Pane());
    }
    // Without this, a run in which no key ended the reader would fail only on the flags below,
    // with a less clear message.
    ASSERT_TRUE(ended) << "the reader did not end with the last Esc";
    EXPECT_EQ(session.Format("#{alternate_on}"), "0");
    EXPECT_EQ(session.Format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(session.Format("#{cursor_flag}"), "1");
    EXPECT_TRUE(ModesAreCooked(Joined(session.Pane()))) << Joined(session.Pane());
  }
}

// Every section, every article scrolled to its end and both pictures, in a
// pane of 80x23: what tmux gives in a terminal of 80x24.
TEST(TerminalInTmux, APaneOf23RowsShowsWhatMattersOfEveryScreen) {
  const auto tmux = FindTmux();
  if (!tmux) GTEST_SKIP() << "tmux is not installed";
  constexpr int kPaneRows = 23;
  TempDir directory;
  CopySampleIssue(directory.path());
  TmuxSession session(*tmux, directory.path(), kPaneRows);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "1"; }));
  // The comparison counts on exactly this height, so a tmux that sized the window otherwise is
  // caught here.
  ASSERT_EQ(session.Format("#{pane_height}"), std::to_string(kPaneRows));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the title's fade
  // The walk gets the pane's height, a way to press a key and a way to read the rows. The single
  // Escape after it ends the reader only if the walk finishes in the menu.
  ExpectEveryScreenShowsWhatMatters(
      directory.path(),
      {kPaneRows, [&](const WalkStep& step) { session.SendKey(step.tmux); }, [&] { return session.Pane(); }});
  session.SendKey("Escape");
  EXPECT_TRUE(session.WaitUntil([&] { return Joined(session.Pane()).find("reader status 0") != std::string::npos; }))
      << Joined(session.Pane());
}

// At 60x20 the notice shows and keys wait: Enter opens no article and Esc
// does not end the reader until the window grows, when they act.
TEST(TerminalInTmux, KeysTypedWhileTheNoticeShowsActOnlyOnceThePaneGrows) {
  const auto tmux = FindTmux();
  if (!tmux) GTEST_SKIP() << "tmux is not installed";
  TempDir directory;
  CopySampleIssue(directory.path());
  TmuxSession session(*tmux, directory.path());
  ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "1"; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // the title's fade
  session.SendKey("Enter");
  const std::string dump = directory.path() + "/menu.json";
  RunHeadless(directory.path(), "wait:300 Enter wait:100 snap wait:237 snap", dump, {"--mouse"});
  auto snapshots = ReadDump(dump);
  // The two snapshots are followed by the closing record, so they are third and second from the
  // end: records 0 and 1 of three.
  ASSERT_GE(snapshots.size(), 3u);
  auto animated = AnimatedCells(snapshots[snapshots.size() - 3], snapshots[snapshots.size() - 2]);
  ASSERT_TRUE(session.WaitUntil([&] { return PaneShows(session.Pane(), snapshots[snapshots.size() - 3], animated); }))
      << Joined(session.Pane());

  const auto notice_shows = [&] { return Joined(session.Pane()).find("needs a terminal") != std::string::npos; };
  session.Tmux({"resize-window", "-t", "orm", "-x", "60", "-y", "20"});
  ASSERT_TRUE(session.WaitUntil(notice_shows)) << Joined(session.Pane());
  session.SendKey("Enter");
  // Time for a wrongly handled Enter to show its effect; a check at once would pass whatever the
  // reader did.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(notice_shows()) << Joined(session.Pane());

  session.Tmux({"resize-window", "-t", "orm", "-x", "80", "-y", "25"});
  // The second Enter in this script stands for the one held in tmux, so the expected screen is the
  // article it opens.
  RunHeadless(directory.path(), "wait:300 Enter Enter wait:100 snap wait:237 snap", dump, {"--mouse"});
  snapshots = ReadDump(dump);
  ASSERT_GE(snapshots.size(), 3u);
  animated = AnimatedCells(snapshots[snapshots.size() - 3], snapshots[snapshots.size() - 2]);
  EXPECT_TRUE(session.WaitUntil([&] { return PaneShows(session.Pane(), snapshots[snapshots.size() - 3], animated); }))
      << "the article after the held Enter:\n" << Joined(session.Pane());

  // Back in the menu, Esc held there would end the reader.
  session.SendKey("Escape");
  // These words are taken as the sign of the menu, where the next Escape ends the reader instead
  // of closing an article.
  ASSERT_TRUE(session.WaitUntil([&] { return Joined(session.Pane()).find("Welcome aboard") != std::string::npos; }))
      << Joined(session.Pane());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.Tmux({"resize-window", "-t", "orm", "-x", "60", "-y", "20"});
  ASSERT_TRUE(session.WaitUntil(notice_shows)) << Joined(session.Pane());
  session.SendKey("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const auto ended = [&] { return Joined(session.Pane()).find("reader status") != std::string::npos; };
  // Both are needed: the reader must still be running, and it must still be showing the notice.
  EXPECT_FALSE(ended()) << Joined(session.Pane());
  EXPECT_TRUE(notice_shows()) << Joined(session.Pane());
  session.Tmux({"resize-window", "-t", "orm", "-x", "80", "-y", "25"});
  // No further key is sent, so only the Escape held since the notice can end the reader now.
  EXPECT_TRUE(session.WaitUntil(ended)) << Joined(session.Pane());
  EXPECT_NE(Joined(session.Pane()).find("reader status 0"), std::string::npos) << Joined(session.Pane());
}

// The parameter is the number of the signal sent to the reader.
class SignalsInTmux : public testing::TestWithParam<int> {};

TEST_P(SignalsInTmux, EndingTheReaderGiveTheTerminalBack) {
  const auto tmux = FindTmux();
  if (!tmux) GTEST_SKIP() << "tmux is not installed";
  for (int run_number = 0; run_number < RealTerminalRuns(); ++run_number) {
    // During the fade, or in the menu.
    const bool in_menu = run_number % 2 == 1;
    SCOPED_TRACE(in_menu ? "in the menu" : "in the fade");
    TempDir directory;
    PackTestIssue(directory.path());
    TmuxSession session(*tmux, directory.path());
    ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "1"; }));
    // Shows that mouse reporting was on, so that finding it off at the end means the reader turned
    // it off.
    ASSERT_EQ(session.Format("#{mouse_any_flag}"), "1");
    if (in_menu) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      session.SendKey("Enter");
    }
    // Without the menu wait this falls within the fade; with it, it gives the menu time to appear
    // after Enter.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t reader = session.ReaderPid();
    ASSERT_GT(reader, 0);
    // Only the reader gets the signal; its shell has to survive to print the status and the modes.
    ASSERT_EQ(kill(reader, GetParam()), 0);
    ASSERT_TRUE(session.WaitUntil([&] {
      return Joined(session.Pane()).find("reader status") != std::string::npos;
    }));
    const std::string pane = Joined(session.Pane());
    // SIGTERM gives 143, SIGHUP 129 and SIGINT 130.
    EXPECT_NE(pane.find("reader status " + std::to_string(128 + GetParam())), std::string::npos)
        << pane;
    EXPECT_EQ(pane.rfind("reader status", 0), 0u) << "the screen before it is clear:\n" << pane;
    EXPECT_EQ(session.Format("#{alternate_on}"), "0");
    EXPECT_EQ(session.Format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(session.Format("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(session.Format("#{cursor_flag}"), "1");
    // The shell runs stty only after the reader has ended, so these are the modes it left.
    EXPECT_TRUE(ModesAreCooked(pane)) << pane;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, SignalsInTmux, testing::Values(SIGTERM, SIGHUP, SIGINT));
}  // namespace
