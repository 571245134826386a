// The live preview (--watch) driven by the scripted host: an article open at
// line 30; its text rewritten in place and by rename, each time reopened at
// the same section, item and line with the new text; made bad, the old
// screen stays and the problem is named; made good again, the new text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "authoring/cp437_text.h"
#include "hosts/terminal/pty_terminal.h"
#include "program/viewer/viewer_run.h"
#include "support/child_process.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
constexpr int kTopLine = 30;
constexpr int kFirstRow = 7, kLastRow = 23;

// Converting to code page 437 makes one byte one screen cell, so the callers can cut and pad by
// size. A newline at the end of the text adds no empty line.
std::vector<std::string> Lines(const std::string& utf8) {
  std::vector<std::string> lines;
  std::istringstream in(utf8);
  for (std::string line; std::getline(in, line);) lines.push_back(Utf8ToCp437(line).bytes);
  return lines;
}

// Replaces what stands between two newlines and keeps the newlines, so later lines keep their
// numbers. The line must exist: past the last newline, find gives npos, and adding 1 wraps the
// search round to the start.
std::string WithLine(std::string text, int number, const std::string& line) {
  std::size_t start = 0;
  for (int n = 1; n < number; ++n) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, line);
}

// The window shows lines[kTopLine - 1] on.
void ExpectLinesFromTop(const ScreenSnap& snap, const std::vector<std::string>& lines, const char* what) {
  // Row 7 takes index 29 and row 23 index 45, with no bounds check, so the article needs 46 lines
  // or more.
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    // Cut or padded to exactly 63 cells, so the comparison also catches remains of a longer old
    // line to the right of a shorter new one.
    std::string line = lines[static_cast<std::size_t>(kTopLine + row - kFirstRow - 1)].substr(0, 63);
    line.resize(63, ' ');
    EXPECT_EQ(snap.Text(9, row, 63), line) << what << ", row " << row;
  }
}

TEST(LivePreview, ReopensAtTheSameLineOnEverySaveAndKeepsTheLastGoodIssueWhileASourceIsBad) {
  if (const char* command = std::getenv("ORM_READER_COMMAND"); command != nullptr && *command != '\0') {
    GTEST_SKIP() << "the web build has no live preview";
  }
  TempDir dir;
  const std::string issue = dir.path() + "/issue", text = issue + "/reader/viewer.txt";
  // The sources are edited below, so the test works on a copy and leaves the repository's issue
  // alone.
  fs::copy(ORM_SOURCE_DIR "/issue", issue, fs::copy_options::recursive);
  const std::string original = dir.Read("issue/reader/viewer.txt");
  const std::string dump = dir.path() + "/dump.fifo";
  // A pipe rather than a plain file: the test can block until the next record is written, and so
  // makes each edit only after it has read the screen before it.
  MakeFifo(dump);
  // Section 2, item 3, 56 lines: PgDn to line 17, then 13 lines down.
  std::string keys = "Space Right Down Down Enter PgDn";
  for (int n = 0; n < kTopLine - 17; ++n) keys += " Down";
  // Six snaps with five watches between them, one for each of the five edits below. An edit added
  // or taken away needs its watch and snap here too.
  keys += " snap watch snap watch snap watch snap watch snap watch snap Esc Esc";
  ChildProcess reader({ORM_READER_BINARY, "--host=headless", "--watch", issue, "--keys=" + keys, "--dump=" + dump},
                      {}, dir.path());
  // This has to stop the test before the pipe is opened: opening it to read waits for a writer,
  // and without a reader process none would come.
  ASSERT_TRUE(reader.Started());
  std::ifstream records(dump);
  // Takes one line of the dump, waiting for it if need be. Where it holds no snapshot the result
  // is a default one, so that snaps[0] is not read from an empty vector.
  auto next = [&records] {
    std::string record;
    std::getline(records, record);
    const std::vector<ScreenSnap> snaps = ParseDump(record);
    return snaps.empty() ? ScreenSnap{} : snaps[0];
  };

  const ScreenSnap opened = next();
  ASSERT_EQ(opened.kind, "snap");
  ExpectLinesFromTop(opened, Lines(original), "opened");

  // Each good text is built on the one before, so every later comparison also checks that the
  // earlier edits are still there.
  const std::string in_place = WithLine(original, 35, "Rewritten in place.");
  dir.Write("issue/reader/viewer.txt", in_place);
  ExpectLinesFromTop(next(), Lines(in_place), "rewritten in place");

  const std::string renamed = WithLine(in_place, 36, "Saved through a temporary and renamed.");
  // The new text is complete under another name before the rename puts it in place. The old file
  // is replaced, not written to, which is a different event for a watcher than the save above.
  dir.Write("issue/reader/.viewer.txt.swp", renamed);
  fs::rename(issue + "/reader/.viewer.txt.swp", text);
  const ScreenSnap after_rename = next();
  ExpectLinesFromTop(after_rename, Lines(renamed), "renamed into place");

  dir.Write("issue/reader/viewer.txt", WithLine(renamed, 37, "A dash \u2014 the reader has no form of"));
  const ScreenSnap while_bad = next();
  // The whole screen is compared, not just the window: neither the bad line nor a message may have
  // changed a cell.
  EXPECT_EQ(while_bad.chars, after_rename.chars) << "a bad source left the last good issue";

  // Starts from the renamed text, not the bad one, so the dash that could not be packed is gone.
  const std::string mended = WithLine(renamed, 37, "A dash - mended.");
  dir.Write("issue/reader/viewer.txt", mended);
  ExpectLinesFromTop(next(), Lines(mended), "mended");

  // The item gone from issue.toml: the reader reopens at its section's menu.
  std::string toml = dir.Read("issue/issue.toml");
  const std::size_t item = toml.find("  [[section.item]]\n  name = \"the Article viewer\"");
  ASSERT_NE(item, std::string::npos);
  // Erases from this item up to the next section heading, or to the end of the file if none
  // follows. "[[section.item]]" does not match the search, so items after this one in the section
  // would go as well.
  toml.erase(item, toml.find("[[section]]", item) - item);
  dir.Write("issue/issue.toml", toml);
  const ScreenSnap menu = next();
  std::string screen;
  for (const std::string& row : menu.chars) screen += row + "\n";
  EXPECT_NE(screen.find("Starting the reader"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Rewritten in place."), std::string::npos) << screen;

  EXPECT_EQ(next().kind, "end");
  // Waited for before the searches in standard error, so that what the reader had to say has been
  // written.
  EXPECT_EQ(reader.WaitFor(std::chrono::seconds(30)), 0) << reader.Stderr();
  EXPECT_NE(reader.Stderr().find(issue + "/reader/viewer.txt:37:8: '\u2014' U+2014 EM DASH: a character without a "
                                         "code page 437 form; write - instead"),
            std::string::npos)
      << reader.Stderr();
  EXPECT_NE(reader.Stderr().find("the last good issue stays until the sources pack again"), std::string::npos);
}
// On a terminal of 27 rows the screen stands on rows 2 to 26 and the
// problem on row 27, cleared once the sources pack again.
TEST(LivePreview, OnATerminalTheProblemStandsBelowTheScreen) {
  TempDir dir;
  const std::string issue = dir.path() + "/issue";
  fs::copy(ORM_SOURCE_DIR "/issue", issue, fs::copy_options::recursive);
  const std::string original = dir.Read("issue/reader/viewer.txt");
  // Two rows more than the screen's 25, which leaves one free above it and one below.
  PtyTerminal terminal(27, 80);
  ProcessOnTerminal reader(terminal, {ORM_READER_BINARY, "--host=terminal", "--watch", issue},
                           TerminalEnvironmentVariables(), dir.path(), dir.path() + "/stderr.txt");
  // Waits up to ten seconds for the text to stand anywhere on the terminal. Each key below is sent
  // after such a wait, when the screen it is meant for is up.
  const auto shows = [&terminal](const std::string& text) {
    return terminal.WaitFor([&text](const VtermScreen& screen) { return screen.Text().find(text) != std::string::npos; },
                            10000);
  };
  terminal.Type(" ");
  ASSERT_TRUE(shows("Welcome aboard"));
  terminal.Type("\x1b[C\x1b[B\x1b[B\r");  // Right, Down, Down, Enter
  ASSERT_TRUE(shows("Scrolling, the bar and the arrows"));

  dir.Write("issue/reader/viewer.txt", WithLine(original, 5, "A dash \u2014 here"));
  EXPECT_TRUE(terminal.WaitFor(
      [](const VtermScreen& screen) { return screen.RowText(26).find("U+2014 EM DASH") != std::string::npos; }, 10000));
  terminal.WithScreen([&](const VtermScreen& screen) {
    // RowText counts from 0, so 26 is row 27. An rfind from position 0 that gives 0 means the row
    // begins with the text.
    EXPECT_EQ(screen.RowText(26).rfind(issue + "/reader/viewer.txt:5:8: ", 0), 0u) << screen.RowText(26);
    EXPECT_EQ(screen.Text().find("A dash"), std::string::npos) << "the last good issue stays";
  });

  dir.Write("issue/reader/viewer.txt", WithLine(original, 5, "Mended line five"));
  EXPECT_TRUE(shows("Mended line five"));
  // The mended line may arrive before the problem's row is cleared, so the output has to settle
  // before that row is checked.
  terminal.WaitQuiet();
  terminal.WithScreen([](const VtermScreen& screen) { EXPECT_EQ(screen.RowText(26), ""); });
  terminal.Type("\x1b");
  EXPECT_TRUE(shows("Starting the reader"));
  terminal.Type("\x1b");
  EXPECT_EQ(reader.WaitExit(), 0);
}

// A person is given the time to mend sources that do not pack: the reader
// says what is wrong and starts once they pack. Its screenshot at the end
// needs no key script.
TEST(LivePreview, OnATerminalTheReaderStartsOnceTheSourcesPack) {
  TempDir dir;
  const std::string issue = dir.path() + "/issue";
  fs::copy(ORM_SOURCE_DIR "/issue", issue, fs::copy_options::recursive);
  const std::string original = dir.Read("issue/reader/viewer.txt");
  dir.Write("issue/reader/viewer.txt", WithLine(original, 5, "A dash \u2014 here"));
  const std::string shot = dir.path() + "/end.png";
  PtyTerminal terminal(25, 80);
  ProcessOnTerminal reader(terminal, {ORM_READER_BINARY, "--host=terminal", "--watch", issue, "--screenshot=" + shot},
                           TerminalEnvironmentVariables(), dir.path(), dir.path() + "/stderr.txt");
  // The reader's standard error goes to a file here, which is read again every 20 ms for up to ten
  // seconds.
  const auto said = [&dir](const std::string& text) {
    for (int waited_ms = 0; waited_ms < 10000; waited_ms += 20) {
      if (dir.Read("stderr.txt").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  ASSERT_TRUE(said("ormnews: the preview starts once the sources pack\n")) << dir.Read("stderr.txt");
  // Looked for without a further wait, so the problem has to be written before the sentence that
  // says the preview will start.
  EXPECT_NE(dir.Read("stderr.txt").find(issue + "/reader/viewer.txt:5:8: "), std::string::npos)
      << dir.Read("stderr.txt");
  terminal.WithScreen([](const VtermScreen& screen) { EXPECT_FALSE(screen.AlternateScreen()) << "nothing shown yet"; });

  dir.Write("issue/reader/viewer.txt", original);
  ASSERT_TRUE(terminal.WaitFor([](const VtermScreen& screen) { return screen.AlternateScreen(); }, 10000));
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitFor(
      [](const VtermScreen& screen) { return screen.Text().find("Welcome aboard") != std::string::npos; }, 10000));
  terminal.Type("\x1b");
  EXPECT_EQ(reader.WaitExit(), 0);
  // Checked after the exit, since the picture is of the end.
  EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST(LivePreview, HeadlessOnSourcesThatDoNotPackNamesEveryProblemAndEnds) {
  if (const char* command = std::getenv("ORM_READER_COMMAND"); command != nullptr && *command != '\0') {
    GTEST_SKIP() << "the web build has no live preview";
  }
  TempDir dir;
  fs::create_directories(dir.path() + "/issue/one");
  // Two faults at once, a single section and a character in its article, to show that the first
  // one found does not hide the other.
  dir.Write("issue/issue.toml", "[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\nfile = \"one/a.txt\"\n");
  dir.Write("issue/one/a.txt", "T\nS\nA\n3 \u00A3\n");
  const Finished run = RunToEnd({ORM_READER_BINARY, "--host=headless", "--watch", dir.path() + "/issue"}, {}, dir.path());
  EXPECT_EQ(run.status, 66);
  EXPECT_NE(run.err.find(dir.path() + "/issue/one/a.txt:4:3: '\u00A3' U+00A3 POUND SIGN: the reader's font draws it as "
                                      "a spinner dot"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("the issue has 1 section(s)"), std::string::npos) << run.err;
}
}  // namespace
