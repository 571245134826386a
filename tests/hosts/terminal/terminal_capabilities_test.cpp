/*
 * Checks how knowledge of the terminal is put together in two stages. CapabilitiesFromEnvironment
 * makes a first set from variables such as TERM and COLORTERM, and TakeReply then amends it with
 * each answer from the terminal, returning whether that changed anything. CapabilityQueries writes
 * the questions, which also depend on the environment, and BestPictureProtocol chooses from the
 * finished set. The tests build environments and replies by hand, so no real terminal is asked.
 */
#include "hosts/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

namespace {
// Builds the environment from its arguments alone, so the variables of the machine running the
// tests play no part. Fields without a parameter, such as lc_terminal, keep their defaults.
TerminalEnvironment Environment(std::string term, std::string colorterm = "", bool tmux = false,
                                std::string term_program = "") {
  TerminalEnvironment environment;
  environment.term = std::move(term);
  environment.colorterm = std::move(colorterm);
  environment.inside_tmux = tmux;
  environment.term_program = std::move(term_program);
  return environment;
}

// One reply and the five flags expected after it, in the order the test compares them.
struct ReplyCase {
  TerminalReply reply;
  bool sync, margins, sixel, kitty, answers;
};

class CapabilityReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(CapabilityReplies, SayWhatTheTerminalHas) {
  // This start has to have all five flags off: a flag already set would fail the rows that expect
  // false, and a reply that set it again would not count as a change.
  TerminalCapabilities capabilities = CapabilitiesFromEnvironment(Environment("xterm-256color"));
  EXPECT_TRUE(TakeReply(capabilities, GetParam().reply));
  EXPECT_EQ(capabilities.synchronized_output, GetParam().sync);
  EXPECT_EQ(capabilities.left_right_margins, GetParam().margins);
  EXPECT_EQ(capabilities.sixel, GetParam().sixel);
  EXPECT_EQ(capabilities.kitty_graphics, GetParam().kitty);
  EXPECT_EQ(capabilities.answers_queries, GetParam().answers);
  // The same answer again changes nothing.
  EXPECT_FALSE(TakeReply(capabilities, GetParam().reply));
}

using Kind = TerminalReply::Kind;
// For a mode report the first number is the mode and the second its state. States 1, 2 and 3 all
// count as having the mode, even where it is switched off at the moment. Among the device
// attributes a 4 means sixel, and any such reply shows that the terminal answers queries.
INSTANTIATE_TEST_SUITE_P(
    Table, CapabilityReplies,
    testing::Values(
        ReplyCase{{Kind::ModeReport, {2026, 2}}, true, false, false, false, false},
        ReplyCase{{Kind::ModeReport, {2026, 1}}, true, false, false, false, false},
        ReplyCase{{Kind::ModeReport, {69, 2}}, false, true, false, false, false},
        ReplyCase{{Kind::ModeReport, {69, 3}}, false, true, false, false, false},
        ReplyCase{{Kind::DeviceAttributes, {62, 4, 22}}, false, false, true, false, true},
        ReplyCase{{Kind::DeviceAttributes, {1, 2}}, false, false, false, false, true},
        ReplyCase{{Kind::GraphicsReply, {1}}, false, false, false, true, false}));

TEST(TerminalCapabilities, ModesTheTerminalLacksStayOff) {
  TerminalCapabilities capabilities;
  // States 0 and 4 are the ones that mean the mode cannot be used, unlike 1 to 3 in the table
  // above.
  for (int state : {0, 4}) {
    TakeReply(capabilities, {Kind::ModeReport, {2026, state}});
    TakeReply(capabilities, {Kind::ModeReport, {69, state}});
    EXPECT_FALSE(capabilities.synchronized_output);
    EXPECT_FALSE(capabilities.left_right_margins);
  }
  TakeReply(capabilities, {Kind::GraphicsReply, {0}});
  EXPECT_FALSE(capabilities.kitty_graphics);
}

TEST(TerminalCapabilities, PicturesTakeTheBestProtocolTheTerminalHas) {
  // Flags are added one at a time and never cleared, so each step shows that the new protocol wins
  // over all those before it: Kitty over iTerm2 over sixel over blocks.
  TerminalCapabilities capabilities;
  EXPECT_EQ(BestPictureProtocol(capabilities), PictureProtocol::Blocks);
  capabilities.sixel = true;
  EXPECT_EQ(BestPictureProtocol(capabilities), PictureProtocol::Sixel);
  capabilities.iterm2_images = true;
  EXPECT_EQ(BestPictureProtocol(capabilities), PictureProtocol::Iterm2);
  capabilities.kitty_graphics = true;
  EXPECT_EQ(BestPictureProtocol(capabilities), PictureProtocol::Kitty);
  EXPECT_TRUE(CapabilitiesFromEnvironment(Environment("xterm", "", false, "iTerm.app")).iterm2_images);
  EXPECT_TRUE(CapabilitiesFromEnvironment(Environment("xterm", "", false, "WezTerm")).iterm2_images);
  EXPECT_FALSE(CapabilitiesFromEnvironment(Environment("xterm", "", false, "vscode")).iterm2_images);
  // Inside tmux the variable can still name the outer terminal, but the output goes to tmux, so it
  // must not turn on iTerm2 images.
  EXPECT_FALSE(CapabilitiesFromEnvironment(Environment("screen", "", true, "iTerm.app")).iterm2_images);
  TerminalEnvironment over_ssh = Environment("xterm-256color");
  over_ssh.lc_terminal = "iTerm2";  // what iTerm2 hands on through ssh
  EXPECT_TRUE(CapabilitiesFromEnvironment(over_ssh).iterm2_images);
}

// Answers not as the terminal gives them change nothing: a mode report
// short of its state, a graphics reply that is no OK.
TEST(TerminalCapabilities, AnswersNotOfTheirShapeChangeNothing) {
  TerminalCapabilities capabilities;
  EXPECT_FALSE(TakeReply(capabilities, {Kind::ModeReport, {2026}}));
  // The first two numbers alone would turn synchronized output on; the extra third makes the whole
  // reply void.
  EXPECT_FALSE(TakeReply(capabilities, {Kind::ModeReport, {2026, 2, 1}}));
  EXPECT_FALSE(TakeReply(capabilities, {Kind::GraphicsReply, {}}));
  EXPECT_FALSE(TakeReply(capabilities, {Kind::GraphicsReply, {2}}));
  EXPECT_FALSE(TakeReply(capabilities, {Kind::CursorStyle, {}}));
  EXPECT_FALSE(capabilities.synchronized_output);
  EXPECT_FALSE(capabilities.kitty_graphics);
  EXPECT_FALSE(capabilities.cursor_style.has_value());
  // A kitty OK taken back by a later answer.
  EXPECT_TRUE(TakeReply(capabilities, {Kind::GraphicsReply, {1}}));
  // Returns true because the flag really changes from on to off, whereas the same reply above,
  // with the flag already off, had no effect.
  EXPECT_TRUE(TakeReply(capabilities, {Kind::GraphicsReply, {0}}));
  EXPECT_FALSE(capabilities.kitty_graphics);
}

TEST(TerminalCapabilities, TheGraphicsQueryGoesOnlyWhereNoneWouldPrintOrRenameIt) {
  const std::string_view kGraphicsQuery = "\x1b_G";
  EXPECT_NE(CapabilityQueries(Environment("xterm-256color")).find(kGraphicsQuery), std::string::npos);
  EXPECT_NE(CapabilityQueries(Environment("xterm-kitty")).find(kGraphicsQuery), std::string::npos);
  for (const TerminalEnvironment& environment :
       {Environment("linux"), Environment("screen-256color"), Environment("tmux-256color"),
        Environment("xterm-256color", "", true)}) {
    // The last environment has an ordinary xterm TERM and is kept from the query only by being
    // inside tmux.
    const std::string queries = CapabilityQueries(environment);
    EXPECT_EQ(queries.find(kGraphicsQuery), std::string::npos) << environment.term;
    // A terminal answers in the order it was asked, so once the device attributes arrive, no
    // answer to an earlier query is still to come.
    EXPECT_TRUE(queries.ends_with("\x1b[c")) << "device attributes come last";
  }
}
}  // namespace

namespace {
// An environment and the colour depth it must lead to.
struct DepthCase {
  TerminalEnvironment environment;
  ColourDepth depth;
};

class ColourDepthOfTheEnvironment : public testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepthOfTheEnvironment, IsWhatTheTerminalCanShow) {
  // The message gives both variables, since several cases share a TERM. Plain "screen" gives 16
  // colours alone, 256 with COLORTERM set to truecolor, and 24-bit colour with that and tmux.
  EXPECT_EQ(CapabilitiesFromEnvironment(GetParam().environment).depth, GetParam().depth)
      << GetParam().environment.term << " " << GetParam().environment.colorterm;
}

// GNU screen passes COLORTERM on from outside but shows at most 256 colours;
// tmux (TMUX set, whatever its TERM) shows 24-bit colour.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourDepthOfTheEnvironment,
    testing::Values(DepthCase{Environment("xterm-256color", "truecolor"), ColourDepth::Direct24},
                    DepthCase{Environment("screen", "truecolor"), ColourDepth::Indexed256},
                    DepthCase{Environment("screen.xterm-256color", "truecolor"),
                              ColourDepth::Indexed256},
                    DepthCase{Environment("screen-256color", "24bit"), ColourDepth::Indexed256},
                    DepthCase{Environment("screen-256color"), ColourDepth::Indexed256},
                    DepthCase{Environment("screen"), ColourDepth::Ansi16},
                    DepthCase{Environment("screen", "truecolor", true), ColourDepth::Direct24},
                    DepthCase{Environment("tmux-256color", "truecolor", true),
                              ColourDepth::Direct24}));
}  // namespace
