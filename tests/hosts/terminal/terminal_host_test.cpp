#include "hosts/terminal/terminal_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <chrono>

#include "pc/clock.h"
#include "hosts/terminal/pty_terminal.h"
#include "hosts/terminal/terminal_sequences.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/video_mode.h"
#include "support/cpu_time.h"

namespace {
constexpr int kRows = 25, kColumns = 80;

TerminalHostOptions OptionsFor(const PtyTerminal& terminal, bool mouse = true) {
  TerminalHostOptions options;
  options.input_fd = terminal.slave_fd();
  options.output_fd = terminal.slave_fd();
  options.mouse = mouse;
  options.environment.term = "xterm-256color";
  options.environment.colorterm = "truecolor";
  return options;
}

void PutText(Machine& machine, int row, int column, std::string_view text, uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto offset = static_cast<uint16_t>((row * 80 + column + static_cast<int>(i)) * 2);
    (*machine.memory)[LinearAddress(kColourTextSegment, offset)] = static_cast<uint8_t>(text[i]);
    (*machine.memory)[LinearAddress(kColourTextSegment, offset + 1)] = attribute;
  }
}

// A host on a pseudo-terminal read back through libvterm, with its machine.
struct HostOnTerminal {
  explicit HostOnTerminal(int rows = kRows, int columns = kColumns, bool mouse = true)
      : terminal(rows, columns), host(OptionsFor(terminal, mouse)), machine(host), binding(machine) {
    SetVideoModeState(machine, 0x03);
  }
  ~HostOnTerminal() { host.Finish(machine); }

  // Shows the machine and waits for the terminal to have drawn it.
  void Show() {
    host.Present(machine);
    host.WaitForInput(machine, machine.clock.NowUs() + 30'000);
    terminal.WaitQuiet(60);
  }
  // Waits, as the machine would with nothing to do, until input came.
  void AwaitInput(std::string_view bytes) {
    terminal.Type(bytes);
    host.WaitForInput(machine, machine.clock.NowUs() + 1'000'000);
    host.PumpInput(machine);
  }
  std::string Row(int row) {
    std::string text;
    terminal.WithScreen([&](const VtermScreen& screen) { text = screen.RowText(row); });
    return text;
  }

  PtyTerminal terminal;
  TerminalHost host;
  Machine machine;
  MachineBinding binding;
};

TEST(TerminalHost, ShowsTheTextScreenInItsColours) {
  HostOnTerminal run;
  PutText(run.machine, 0, 0, "C:\\ORM>ormnews", 0x07);
  PutText(run.machine, 10, 20, "Hello \x01\xC9\xCD\xBB", 0x1E);
  run.Show();
  EXPECT_EQ(run.Row(0), "C:\\ORM>ormnews");
  EXPECT_EQ(run.Row(10), std::string(20, ' ') + "Hello ☺╔═╗");
  run.terminal.WithScreen([](const VtermScreen& screen) {
    EXPECT_TRUE(screen.AlternateScreen());
    EXPECT_EQ(screen.MouseMode(), VTERM_PROP_MOUSE_MOVE);
    EXPECT_EQ(screen.At(10, 20).foreground, (Rgb8{255, 255, 85}));
    EXPECT_EQ(screen.At(10, 20).background, (Rgb8{0, 0, 170}));
    EXPECT_EQ(screen.At(0, 0).foreground, (Rgb8{170, 170, 170}));
    EXPECT_EQ(screen.At(0, 0).background, (Rgb8{0, 0, 0}));
  });
}

TEST(TerminalHost, FollowsThePaletteAsItFades) {
  HostOnTerminal run;
  PutText(run.machine, 3, 3, "fade", 0x0F);
  run.Show();
  for (uint8_t& value : run.machine.video.dac) value = static_cast<uint8_t>(value / 3);
  usleep(20'000);
  run.Show();
  run.terminal.WithScreen([](const VtermScreen& screen) {
    EXPECT_EQ(screen.At(3, 3).foreground, (Rgb8{85, 85, 85}));
  });
}

TEST(TerminalHost, CentresTheScreenAndShowsANoticeWhileTheTerminalIsTooSmall) {
  HostOnTerminal run(30, 100);
  PutText(run.machine, 0, 0, "top left", 0x07);
  PutText(run.machine, 24, 72, "bottom r", 0x07);
  run.Show();
  EXPECT_EQ(run.Row(2), std::string(10, ' ') + "top left");
  EXPECT_EQ(run.Row(26), std::string(82, ' ') + "bottom r");

  run.terminal.Resize(20, 60);
  raise(SIGWINCH);
  run.Show();
  std::string all;
  run.terminal.WithScreen([&](const VtermScreen& screen) { all = screen.Text(); });
  EXPECT_NE(all.find("80x22"), std::string::npos) << all;
  EXPECT_NE(all.find("60x20"), std::string::npos) << all;
  EXPECT_EQ(all.find("top left"), std::string::npos);

  run.terminal.Resize(25, 80);
  raise(SIGWINCH);
  run.Show();
  EXPECT_EQ(run.Row(0), "top left");
  EXPECT_EQ(run.Row(24), std::string(72, ' ') + "bottom r");
}

// A terminal of 80x24 shows a band of 24 rows that follows what changed,
// and one of 80x25 all of the screen again at once.
TEST(TerminalHost, ShowsABandOfTheScreenOnAShortTerminalThatFollowsWhatChanged) {
  HostOnTerminal run(24, 80);
  run.machine.video.cursor_start = 0x20;  // hidden: a cursor shown holds the band on its row
  for (int row = 0; row < 25; ++row) PutText(run.machine, row, 0, "row " + std::to_string(row), 0x07);
  run.Show();
  EXPECT_EQ(run.Row(0), "row 0");
  EXPECT_EQ(run.Row(23), "row 23");

  PutText(run.machine, 24, 10, "changed", 0x07);
  usleep(20'000);
  run.Show();
  EXPECT_EQ(run.Row(0), "row 1");
  EXPECT_EQ(run.Row(23), "row 24    changed");
  // A change in the band leaves it where it is.
  PutText(run.machine, 5, 10, "again", 0x07);
  usleep(20'000);
  run.Show();
  EXPECT_EQ(run.Row(4), "row 5     again");
  EXPECT_EQ(run.Row(23), "row 24    changed");

  run.terminal.Resize(25, 80);
  raise(SIGWINCH);
  run.Show();
  EXPECT_EQ(run.Row(0), "row 0");
  EXPECT_EQ(run.Row(24), "row 24    changed");
}

// Below 80x22 the notice shows and typed keys wait, unseen by the program,
// without a core spent waiting, until the terminal grows.
TEST(TerminalHost, KeysTypedWhileTheNoticeShowsWaitForTheTerminalToGrow) {
  HostOnTerminal run(20, 60);
  run.Show();
  run.terminal.Type("\r");
  const double cpu_before_ms = CpuTimeMs();
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 300'000);
  run.host.PumpInput(run.machine);
  EXPECT_LT(CpuTimeMs() - cpu_before_ms, 0.1 * 300);
  EXPECT_TRUE(run.machine.keyboard.empty());
  std::string all;
  run.terminal.WithScreen([&](const VtermScreen& screen) { all = screen.Text(); });
  EXPECT_NE(all.find("wait until then"), std::string::npos) << all;

  run.terminal.Resize(24, 80);
  raise(SIGWINCH);
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 1'000'000);
  EXPECT_EQ(std::vector<KeyPair>(run.machine.keyboard.begin(), run.machine.keyboard.end()),
            (std::vector<KeyPair>{{0x1C, '\r'}}));
}

TEST(TerminalHost, TheNoticeSaysWhenKeysTypedMeanwhileWereDropped) {
  HostOnTerminal run(20, 60);
  run.Show();
  run.terminal.Type(std::string(3000, 'a'));
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 300'000);
  run.terminal.WaitQuiet(60);
  std::string all;
  run.terminal.WithScreen([&](const VtermScreen& screen) { all = screen.Text(); });
  EXPECT_NE(all.find("dropped"), std::string::npos) << all;
  EXPECT_TRUE(run.machine.keyboard.empty());
  // More dropped: the notice already says so, and is not drawn again.
  const std::size_t before = run.terminal.Output().size();
  run.terminal.Type(std::string(3000, 'b'));
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 300'000);
  run.terminal.WaitQuiet(60);
  EXPECT_EQ(run.terminal.Output().size(), before);
  EXPECT_TRUE(run.machine.keyboard.empty());
  // Grown, the terminal gets the keys that were kept, the first first.
  run.terminal.Resize(25, 80);
  raise(SIGWINCH);
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 300'000);
  ASSERT_FALSE(run.machine.keyboard.empty());
  EXPECT_EQ(run.machine.keyboard.front(), (KeyPair{0x1E, 'a'}));
}

// Too few rows however wide, or a terminal so small that the notice's lines
// do not all fit: the notice shows from its first line, as much as fits.
TEST(TerminalHost, TheNoticeShowsOnEveryTerminalTooSmall) {
  struct Case {
    int rows, columns;
    std::string_view first_row, shown;
  };
  for (const Case& entry : {Case{20, 120, "", "120x20"}, Case{2, 20, "ormnews needs a", "terminal of at"}}) {
    SCOPED_TRACE(entry.shown);
    HostOnTerminal run(entry.rows, entry.columns);
    PutText(run.machine, 0, 0, "hidden", 0x07);
    run.Show();
    std::string all;
    run.terminal.WithScreen([&](const VtermScreen& screen) { all = screen.Text(); });
    EXPECT_NE(all.find(entry.shown), std::string::npos) << all;
    EXPECT_EQ(all.find("hidden"), std::string::npos) << all;
    EXPECT_NE(run.Row(0).find(entry.first_row), std::string::npos) << "scrolled: " << run.Row(0);
  }
}

// A terminal that tells no size is taken as 80x25.
TEST(TerminalHost, ATerminalThatTellsNoSizeIsTakenAs80x25) {
  HostOnTerminal run;
  winsize none{};
  ASSERT_EQ(ioctl(run.terminal.slave_fd(), TIOCSWINSZ, &none), 0);
  PutText(run.machine, 0, 0, "top left", 0x07);
  PutText(run.machine, 24, 72, "bottom r", 0x07);
  run.Show();
  EXPECT_EQ(run.Row(0), "top left");
  EXPECT_EQ(run.Row(24), std::string(72, ' ') + "bottom r");
}

TEST(TerminalHost, QueryTerminalSizeGivesOnlyASizeTheTerminalTells) {
  struct Case {
    unsigned short rows, columns, x_pixels, y_pixels;
    std::optional<std::pair<int, int>> size;
    CellSize cell;
  };
  for (const Case& entry : {Case{25, 80, 800, 500, std::pair{80, 25}, {10, 20}},
                            Case{25, 80, 800, 0, std::pair{80, 25}, {}},
                            Case{25, 80, 0, 0, std::pair{80, 25}, {}},
                            Case{0, 80, 0, 0, std::nullopt, {}}, Case{25, 0, 0, 0, std::nullopt, {}}}) {
    SCOPED_TRACE(std::to_string(entry.columns) + "x" + std::to_string(entry.rows) + " " +
                 std::to_string(entry.x_pixels) + "x" + std::to_string(entry.y_pixels));
    PtyTerminal terminal(25, 80);
    const winsize size{entry.rows, entry.columns, entry.x_pixels, entry.y_pixels};
    ASSERT_EQ(ioctl(terminal.slave_fd(), TIOCSWINSZ, &size), 0);
    const std::optional<TerminalSize> told = QueryTerminalSize(terminal.slave_fd());
    ASSERT_EQ(told.has_value(), entry.size.has_value());
    if (!told) continue;
    EXPECT_EQ(std::pair(told->columns, told->rows), *entry.size);
    EXPECT_EQ(told->cell.width_px, entry.cell.width_px);
    EXPECT_EQ(told->cell.height_px, entry.cell.height_px);
  }
  std::array<int, 2> pipe_fds{};
  ASSERT_EQ(pipe(pipe_fds.data()), 0);
  EXPECT_FALSE(QueryTerminalSize(pipe_fds[1]));
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

// The status line goes below the screen where the terminal has a row for
// it (none is known before the terminal is measured at the start); what it
// quotes reaches the terminal as printable characters only.
TEST(TerminalHost, ShowsAStatusLineOfPrintableCharactersBelowTheScreen) {
  {
    HostOnTerminal run;
    run.Show();
    EXPECT_FALSE(run.host.ShowStatus("no row for it"));
  }
  HostOnTerminal run(28, 80);
  EXPECT_FALSE(run.host.ShowStatus("before the start"));
  run.terminal.WaitQuiet(30);
  EXPECT_EQ(run.terminal.Output(), "");
  run.Show();
  EXPECT_TRUE(run.host.ShowStatus("after the start"));
  run.terminal.WaitQuiet(30);
  EXPECT_EQ(run.Row(26), "after the start");
  struct Case {
    std::string text, shown;
  };
  for (const Case& entry : {Case{"a\x1b[2Jb\x7f\tc", "a?[2Jb??c"}, Case{"x\xc2\x9b" "1m\xc2\x85y", "x?1m?y"},
                            Case{"\xc2\xa3 5 and \xc2", "\xc2\xa3 5 and \xc2"}}) {
    SCOPED_TRACE(testing::PrintToString(entry.text));
    const std::size_t before = run.terminal.Output().size();
    EXPECT_TRUE(run.host.ShowStatus(entry.text));
    run.terminal.WaitQuiet(30);
    const std::string written = run.terminal.Output().substr(before);
    EXPECT_TRUE(written.ends_with(entry.shown)) << testing::PrintToString(written);
  }
}

TEST(TerminalHost, FinishingBeforeTheStartLeavesTheTerminalAlone) {
  PtyTerminal terminal(kRows, kColumns);
  const termios before = terminal.SlaveModes();
  {
    TerminalHost host(OptionsFor(terminal));
    Machine machine(host);
    host.Finish(machine);
  }
  terminal.WaitQuiet(30);
  EXPECT_EQ(terminal.Output(), "");
  EXPECT_EQ(terminal.SlaveModes().c_lflag, before.c_lflag);
}

// An answer that changes how a picture would go out draws it again; one
// that changes nothing of it (synchronized output) does not.
TEST(TerminalHost, APictureIsDrawnAgainOnlyForAnAnswerThatChangesItsProtocol) {
  HostOnTerminal run(30, 100);
  SetVideoModeState(run.machine, 0x13);
  for (uint32_t pixel = 0; pixel < 320 * 200; ++pixel) {
    (*run.machine.memory)[LinearAddress(0xA000, 0) + pixel] = static_cast<uint8_t>(pixel / 320 / 20 + 1);
  }
  run.Show();
  run.AwaitInput("\x1b[?2026;2$y");
  usleep(20'000);
  const std::size_t before = run.terminal.Output().size();
  run.Show();
  EXPECT_EQ(run.terminal.Output().size(), before) << "drawn again";
  run.AwaitInput("\x1b_Gi=31;OK\x1b\\");
  usleep(20'000);
  run.Show();
  EXPECT_NE(run.terminal.Output().find("\x1b_Ga=T", before), std::string::npos) << "not drawn as kitty's";
  // A status line below it leaves the picture as it is.
  const std::size_t before_status = run.terminal.Output().size();
  EXPECT_TRUE(run.host.ShowStatus("beside the picture"));
  usleep(20'000);
  run.Show();
  const std::string written = run.terminal.Output().substr(before_status);
  EXPECT_NE(written.find("beside the picture"), std::string::npos);
  EXPECT_EQ(written.find("\x1b_Ga=T"), std::string::npos) << "drawn again";
}

// A host without a mouse takes the reports a terminal sends all the same
// as nothing.
TEST(TerminalHost, WithoutAMouseReportsAreNothing) {
  HostOnTerminal run(kRows, kColumns, false);
  run.Show();
  run.AwaitInput("\x1b[<0;5;5M\x1b[<35;9;9M");
  EXPECT_EQ(run.machine.mouse.buttons, 0);
  EXPECT_TRUE(run.machine.keyboard.empty());
}

// A key ends the wait even when a report that changes nothing (the first
// motion, which only says where the pointer is) comes after it.
TEST(TerminalHost, AKeyEndsTheWaitWhateverReportCameWithIt) {
  HostOnTerminal run;
  run.Show();
  run.terminal.Type("k\x1b[<35;5;5M");
  const auto start = std::chrono::steady_clock::now();
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 3'000'000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  ASSERT_EQ(run.machine.keyboard.size(), 1u);
  EXPECT_EQ(run.machine.keyboard.front(), (KeyPair{0x25, 'k'}));
}

TEST(TerminalHost, MirrorsTheCursor) {
  HostOnTerminal run;
  run.machine.video.cursor_row = 5;
  run.machine.video.cursor_col = 7;
  run.Show();
  run.terminal.WithScreen([](const VtermScreen& screen) {
    EXPECT_TRUE(screen.CursorVisible());
    EXPECT_EQ(screen.CursorPosition(), (std::pair<int, int>{5, 7}));
  });
  run.machine.video.cursor_start = 0x20;  // hidden
  usleep(20'000);
  run.Show();
  run.terminal.WithScreen([](const VtermScreen& screen) { EXPECT_FALSE(screen.CursorVisible()); });
}

// The host shows the VGA's blinking cursor style only on a terminal that
// reported its own, and gives that one back; elsewhere it sends none, so a
// user's cursor style outlives the reader whatever the terminal takes a
// style of 0 for.
TEST(TerminalHost, GivesTheCursorStyleBackAsTheTerminalReportedIt) {
  for (const std::string_view reported : {"\x1bP1$r2 q\x1b\\", "\x1bP0$r\x1b\\", ""}) {
    SCOPED_TRACE(testing::PrintToString(std::string(reported)));
    HostOnTerminal run;
    run.terminal.WithholdControlStrings();  // libvterm's own answer: the test gives it
    run.Show();
    if (!reported.empty()) run.AwaitInput(reported);
    usleep(20'000);
    run.Show();
    run.host.Finish(run.machine);
    run.terminal.WaitQuiet(50);
    const std::string output = run.terminal.Output();
    const bool known = reported.starts_with("\x1bP1");
    // Between the queries at start and the restore.
    const std::size_t queries_end = output.find(sequence::kDeviceAttributesQuery);
    const std::string shown =
        output.substr(queries_end, output.rfind(sequence::kEndCutShort) - queries_end);
    EXPECT_EQ(shown.find(" q") != std::string::npos, known) << "the VGA's style";
    EXPECT_EQ(output.ends_with("\x1b[2 q\x1b[c"), known) << testing::PrintToString(output);
    EXPECT_EQ(output.find("\x1b[0 q"), std::string::npos);
  }
}

// On a terminal that reported its style, the cursor is a blinking block
// while the VGA's covers most of the cell, a blinking underline while it
// covers its foot.
TEST(TerminalHost, TheCursorStyleFollowsTheShapeOfTheVgasCursor) {
  HostOnTerminal run;
  run.terminal.WithholdControlStrings();
  run.Show();
  const std::size_t before_reply = run.terminal.Output().size();
  run.AwaitInput("\x1bP1$r2 q\x1b\\");
  run.Show();
  EXPECT_NE(run.terminal.Output().find("\x1b[3 q", before_reply), std::string::npos) << "the VGA's usual cursor";
  for (const auto& [start, style] : {std::pair{0, "\x1b[1 q"}, std::pair{13, "\x1b[3 q"}, std::pair{7, "\x1b[1 q"}}) {
    SCOPED_TRACE(start);
    run.machine.video.cursor_start = static_cast<uint8_t>(start);
    const std::size_t before = run.terminal.Output().size();
    usleep(20'000);
    run.Show();
    EXPECT_NE(run.terminal.Output().substr(before).find(style), std::string::npos)
        << testing::PrintToString(run.terminal.Output().substr(before));
  }
}

// Where the terminal did not report its cursor style, a change of the VGA
// cursor's shape alone writes nothing.
TEST(TerminalHost, WithoutAReportedStyleTheCursorsShapeAloneWritesNothing) {
  HostOnTerminal run;
  run.terminal.WithholdControlStrings();
  run.Show();
  const std::size_t before = run.terminal.Output().size();
  run.machine.video.cursor_start = 0;
  usleep(20'000);
  run.Show();
  EXPECT_EQ(run.terminal.Output().size(), before)
      << testing::PrintToString(run.terminal.Output().substr(before));
  EXPECT_EQ(run.terminal.Output().find("\x1b[1 q"), std::string::npos);
  EXPECT_EQ(run.terminal.Output().find("\x1b[3 q"), std::string::npos);
}

// A string a signal or the end cut short (a picture's data) is ended before
// anything else, so that what follows is not taken as part of it.
TEST(TerminalHost, GivingTheTerminalBackFirstEndsAnyStringCutShort) {
  HostOnTerminal run;
  run.Show();
  const std::size_t before = run.terminal.Output().size();
  run.host.Finish(run.machine);
  run.terminal.WaitQuiet(50);
  EXPECT_EQ(run.terminal.Output().substr(before).rfind("\x18\x1b\\", 0), 0u)
      << "CAN, then the string terminator";
}

TEST(TerminalHost, BlinksBlinkingCharacters) {
  HostOnTerminal run;
  PutText(run.machine, 1, 1, "*", 0x8E);
  run.terminal.RecordHistory();
  run.host.Present(run.machine);
  // Two blink phases of 16 frames at 70 Hz pass while the machine waits.
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 600'000);
  run.terminal.WaitQuiet(50);
  bool shown = false, hidden = false;
  for (const auto& state : run.terminal.History()) {
    const VtermScreen::Cell& cell = state.At(1, 1);
    if (cell.character != U'*') continue;
    shown = shown || cell.foreground == Rgb8{255, 255, 85};
    hidden = hidden || cell.foreground == cell.background;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(hidden);
}

TEST(TerminalHost, DrawsAtMostOneFrameEvery14Milliseconds) {
  HostOnTerminal run;
  run.Show();
  usleep(20'000);
  const uint64_t first_us = run.machine.clock.NowUs();
  PutText(run.machine, 0, 0, "A", 0x07);
  run.host.Present(run.machine);
  PutText(run.machine, 0, 0, "B", 0x07);
  run.host.Present(run.machine);
  auto row_is = [](std::string_view text) {
    return [text](const VtermScreen& screen) { return screen.RowText(0) == text; };
  };
  // A loaded machine may have taken a frame's time between the two; then
  // the second may rightly have been drawn at once.
  if (run.machine.clock.NowUs() - first_us < kFramePeriodUs - 1000) {
    EXPECT_TRUE(run.terminal.WaitFor(row_is("A")));
    usleep(30'000);
    EXPECT_EQ(run.Row(0), "A") << "the second frame came too soon";
  }
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 40'000);
  EXPECT_TRUE(run.terminal.WaitFor(row_is("B"))) << "waiting draws the frame held back";
}

// Rows are composed as they change, and painted with every row changed
// since the frame before.
TEST(TerminalHost, AFrameHeldBackDrawsEveryRowChangedMeanwhile) {
  HostOnTerminal run;
  run.Show();
  usleep(20'000);
  PutText(run.machine, 0, 0, "A", 0x07);
  run.host.Present(run.machine);
  PutText(run.machine, 5, 0, "B", 0x07);
  run.host.Present(run.machine);
  PutText(run.machine, 9, 0, "C", 0x07);
  run.host.Present(run.machine);
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 40'000);
  const auto drawn = [](const VtermScreen& screen) {
    return screen.RowText(0) == "A" && screen.RowText(5) == "B" && screen.RowText(9) == "C";
  };
  EXPECT_TRUE(run.terminal.WaitFor(drawn)) << run.Row(0) << "|" << run.Row(5) << "|" << run.Row(9);
}

TEST(TerminalHost, AnUnchangedScreenWritesNothing) {
  HostOnTerminal run;
  PutText(run.machine, 4, 4, "still", 0x07);
  run.Show();
  const std::size_t before = run.terminal.Output().size();
  for (int i = 0; i < 5; ++i) {
    usleep(15'000);
    run.host.Present(run.machine);
  }
  run.terminal.WaitQuiet(30);
  EXPECT_EQ(run.terminal.Output().size(), before);
}

struct TypedKey {
  std::string bytes;
  KeyPair pair;
};

class TypedKeys : public testing::TestWithParam<TypedKey> {};

TEST_P(TypedKeys, BecomeBiosKeyPairs) {
  HostOnTerminal run;
  run.Show();
  run.AwaitInput(GetParam().bytes);
  ASSERT_EQ(run.machine.keyboard.size(), 1u) << testing::PrintToString(GetParam().bytes);
  EXPECT_EQ(run.machine.keyboard.front().scan, GetParam().pair.scan);
  EXPECT_EQ(run.machine.keyboard.front().ch, GetParam().pair.ch);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedKeys,
    testing::Values(TypedKey{"a", {0x1E, 'a'}}, TypedKey{"Q", {0x10, 'Q'}},
                    TypedKey{"\r", {0x1C, 0x0D}}, TypedKey{"\x1b[A", {0x48, 0}},
                    TypedKey{"\x1bOB", {0x50, 0}}, TypedKey{"\x1b[5~", {0x49, 0}},
                    TypedKey{"\x1b[1;5D", {0x73, 0}}, TypedKey{"\x1b[11~", {0x3B, 0}},
                    TypedKey{"\x1bx", {0x2D, 0}}, TypedKey{"\x06", {0x21, 0x06}},
                    TypedKey{"\x1b[Z", {0x0F, 0}}, TypedKey{"\x7f", {0x0E, 0x08}}));

TEST(TerminalHost, DropsKeysTheBiosGivesNothingFor) {
  HostOnTerminal run;
  run.Show();
  run.AwaitInput("\x1b[1;5A\x1b[2;3~\xc3\xa9");  // Ctrl-Up, Alt-Ins, é
  EXPECT_TRUE(run.machine.keyboard.empty());
}

TEST(TerminalHost, TakesALoneEscAfterTheTimeout) {
  HostOnTerminal run;
  run.Show();
  run.terminal.Type("\x1b");
  usleep(20'000);
  run.host.PumpInput(run.machine);
  EXPECT_TRUE(run.machine.keyboard.empty()) << "the rest of a sequence may still come";
  // The wait ends on the Esc timeout, long before its own deadline.
  const auto start = std::chrono::steady_clock::now();
  run.host.WaitForInput(run.machine, run.machine.clock.NowUs() + 30'000'000);
  run.host.PumpInput(run.machine);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(run.machine.keyboard.size(), 1u);
  EXPECT_EQ(run.machine.keyboard.front(), (KeyPair{0x01, 0x1B}));
  EXPECT_LT(waited, std::chrono::seconds(15));
}

TEST(TerminalHost, CtrlCIsCtrlBreak) {
  HostOnTerminal run;
  run.Show();
  run.machine.console.break_check = true;
  run.AwaitInput("\x03");
  EXPECT_TRUE(run.machine.console.break_pending);
  ASSERT_EQ(run.machine.keyboard.size(), 1u);
  EXPECT_EQ(run.machine.keyboard.front(), kCtrlBreakPair);
}

TEST(TerminalHost, MouseReportsMoveTheDriversPointerEightPixelsACell) {
  HostOnTerminal run(30, 100);
  run.Show();
  run.machine.mouse.x = 320;
  run.machine.mouse.y = 96;
  run.AwaitInput("\x1b[<35;50;15M");
  EXPECT_EQ(run.machine.mouse.x, 320) << "the first report only says where the pointer is";
  run.AwaitInput("\x1b[<35;53;13M");
  EXPECT_EQ(run.machine.mouse.x, 320 + 3 * 8);
  EXPECT_EQ(run.machine.mouse.y, 96 - 2 * 8);
  run.AwaitInput("\x1b[<0;53;13M");
  EXPECT_EQ(run.machine.mouse.buttons, 1);
  run.AwaitInput("\x1b[<0;53;13m\x1b[<2;53;13M");
  EXPECT_EQ(run.machine.mouse.buttons, 2);
  EXPECT_EQ(run.machine.mouse.presses[0], 1);
  EXPECT_EQ(run.machine.mouse.presses[1], 1);
  run.AwaitInput("\x1b[M#UO");  // released, in the reports of terminals without SGR
  EXPECT_EQ(run.machine.mouse.buttons, 0);
}

TEST(TerminalHost, WithoutAMouseNoReportsAreAskedFor) {
  HostOnTerminal run(kRows, kColumns, false);
  EXPECT_FALSE(run.host.HasMouse());
  EXPECT_FALSE(run.machine.mouse.installed);
  run.Show();
  run.terminal.WithScreen([](const VtermScreen& screen) { EXPECT_EQ(screen.MouseMode(), 0); });
}

TEST(TerminalHost, WaitingBlocksWithoutSpinningUntilTheDeadline) {
  HostOnTerminal run;
  run.Show();
  const double cpu_before_ms = CpuTimeMs();
  const uint64_t start = run.machine.clock.NowUs();
  run.host.WaitForInput(run.machine, start + 300'000);
  const uint64_t waited = run.machine.clock.NowUs() - start;
  // Bounds for a machine of any speed or load: spinning would cost the
  // whole wait; how little a sleeping wait costs is ormbench's figure.
  EXPECT_GE(waited, 300'000u);
  EXPECT_LT(waited, 5'000'000u) << "slept long past the deadline";
  EXPECT_LT(CpuTimeMs() - cpu_before_ms, 0.1 * 300);
}

TEST(TerminalHost, WaitingEndsWhenInputComes) {
  HostOnTerminal run;
  run.Show();
  std::thread typist([&run] {
    usleep(50'000);
    run.terminal.Type("k");
  });
  const uint64_t start = run.machine.clock.NowUs();
  run.host.WaitForInput(run.machine, std::nullopt);
  typist.join();
  // With no deadline, input that did not end the wait would end it never.
  EXPECT_LT(run.machine.clock.NowUs() - start, 10'000'000u);
  run.host.PumpInput(run.machine);
  ASSERT_EQ(run.machine.keyboard.size(), 1u);
  EXPECT_EQ(run.machine.keyboard.front(), (KeyPair{0x25, 'k'}));
}

TEST(TerminalHost, UsesSynchronizedOutputWhereTheTerminalHasIt) {
  HostOnTerminal run;
  run.Show();
  run.AwaitInput("\x1b[?2026;2$y");
  PutText(run.machine, 2, 2, "sync", 0x07);
  usleep(20'000);
  const std::size_t before = run.terminal.Output().size();
  run.Show();
  const std::string frame = run.terminal.Output().substr(before);
  EXPECT_EQ(frame.rfind("\x1b[?2026h", 0), 0u) << testing::PrintToString(frame);
  EXPECT_TRUE(frame.ends_with("\x1b[?2026l")) << testing::PrintToString(frame);
}

// A terminal that never answers a query is given back all the same: the
// host then waits only for its input to go quiet.
TEST(TerminalHost, FinishingRestoresTheTerminalAndLeavesNoInput) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "a terminal that answers" : "a terminal that never answers");
    auto run = std::make_unique<HostOnTerminal>();
    if (!answers) run->terminal.AnswerNothing();
    run->Show();
    const termios raw = run->terminal.SlaveModes();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
    run->terminal.Type("\x1b[<35;10;10M\x1b[<35;11;10M");
    run->host.Finish(run->machine);
    run->terminal.WaitQuiet(50);
    const std::string output = run->terminal.Output();
    // The device-attributes query at the end is asked only of a terminal that answered.
    EXPECT_EQ(output.ends_with(sequence::kDeviceAttributesQuery), answers) << testing::PrintToString(output);
    const termios restored = run->terminal.SlaveModes();
    EXPECT_TRUE(restored.c_lflag & ICANON);
    EXPECT_TRUE(restored.c_lflag & ECHO);
    EXPECT_TRUE(restored.c_lflag & ISIG);
    int unread = -1;
    ioctl(run->terminal.slave_fd(), FIONREAD, &unread);
    EXPECT_EQ(unread, 0);
    run->terminal.WithScreen([](const VtermScreen& screen) {
      EXPECT_FALSE(screen.AlternateScreen());
      EXPECT_TRUE(screen.CursorVisible());
      EXPECT_EQ(screen.MouseMode(), 0);
    });
  }
}

// Whatever the text memory holds, what goes to the terminal is printable
// characters and the host's own few control sequences.
TEST(TerminalHost, NoByteOfTextMemoryReachesTheTerminalAsAControl) {
  HostOnTerminal run;
  run.Show();
  const std::size_t before = run.terminal.Output().size();
  for (int cell = 0; cell < kTextColumns * kTextRows; ++cell) {
    const auto offset = static_cast<uint16_t>(cell * 2);
    (*run.machine.memory)[LinearAddress(kColourTextSegment, offset)] = static_cast<uint8_t>(cell * 7);
    (*run.machine.memory)[LinearAddress(kColourTextSegment, offset + 1)] = static_cast<uint8_t>(cell);
  }
  for (std::size_t at = 0; at < 60; ++at) {
    // ESC [ 2 J, ESC ] 0 ; x BEL, CSI as one byte.
    constexpr std::array<uint8_t, 10> kSequence = {0x1B, '[', '2', 'J', 0x1B, ']', '0', ';', 0x07, 0x9B};
    (*run.machine.memory)[LinearAddress(kColourTextSegment, static_cast<uint16_t>(1600 + at * 2))] =
        kSequence[at % kSequence.size()];
  }
  usleep(20'000);
  run.Show();
  const std::string output = run.terminal.Output().substr(before);
  ASSERT_FALSE(output.empty());
  // The sequences the host writes: CSI with digits and semicolons, a few
  // private modes, and one of the finals it uses.
  std::size_t at = 0;
  while (at < output.size()) {
    const auto byte = static_cast<unsigned char>(output[at]);
    if (byte == 0x1B) {
      ASSERT_LT(at + 1, output.size());
      ASSERT_EQ(output[at + 1], '[') << "at " << at << ": " << testing::PrintToString(output.substr(at, 12));
      std::size_t end = at + 2;
      if (end < output.size() && output[end] == '?') ++end;
      while (end < output.size() && (std::isdigit(static_cast<unsigned char>(output[end])) || output[end] == ';')) ++end;
      if (end < output.size() && output[end] == ' ') ++end;
      ASSERT_LT(end, output.size());
      ASSERT_NE(std::string_view("HJmrMLChlq").find(output[end]), std::string_view::npos)
          << testing::PrintToString(output.substr(at, end - at + 1));
      at = end + 1;
      continue;
    }
    ASSERT_GE(byte, 0x20) << "a control byte at " << at;
    ASSERT_NE(byte, 0x7F);
    if (byte >= 0x80) {
      // UTF-8 of a character that is not a C1 control.
      ASSERT_GE(byte, 0xC2) << "at " << at;
      if (byte == 0xC2) {
        ASSERT_GE(static_cast<unsigned char>(output[at + 1]), 0xA0) << "a C1 control at " << at;
      }
      at += byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      continue;
    }
    ++at;
  }
}
}  // namespace

// A terminal whose locale is not UTF-8 gets ASCII only: the frames, blocks
// and letters of the screen as their stand-ins, and the final screen too.
TEST(TerminalHost, WithoutUtf8WritesNoByteOfEightBits) {
  PtyTerminal terminal(kRows, kColumns);
  TerminalHostOptions options = OptionsFor(terminal);
  options.codeset = TerminalCodeset::Ascii;
  TerminalHost host(options);
  Machine machine(host);
  MachineBinding binding(machine);
  SetVideoModeState(machine, 0x03);
  for (int cell = 0; cell < kTextColumns * kTextRows; ++cell) {
    (*machine.memory)[LinearAddress(kColourTextSegment, static_cast<uint16_t>(cell * 2))] =
        static_cast<uint8_t>(cell);
  }
  PutText(machine, 10, 20, "Hello \x01\xC9\xCD\xBB \x82\xDB\xB1", 0x1E);
  host.Present(machine);
  host.WaitForInput(machine, machine.clock.NowUs() + 30'000);
  terminal.WaitQuiet(60);
  std::string row;
  terminal.WithScreen([&](const VtermScreen& screen) { row = screen.RowText(10); });
  EXPECT_EQ(row.substr(20, 14), "Hello o+=+ e#:");
  host.Finish(machine);
  const std::string output = terminal.Output();
  ASSERT_FALSE(output.empty());
  EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_EQ(host.FinalScreenForOutput("╔═╗ é\n"), "+=+ e\n");
}
