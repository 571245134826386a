#include "hosts/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kAlt{false, false, true};
constexpr KeyModifiers kCtrlShift{true, true, false};
constexpr KeyModifiers kAltShift{true, false, true};
constexpr KeyModifiers kCtrlAlt{false, true, true};

std::vector<InputEvent> ParseAll(std::string_view bytes, bool more_may_follow = false) {
  const std::vector<uint8_t> data(bytes.begin(), bytes.end());
  ByteSource source(data, more_may_follow);
  std::vector<InputEvent> events;
  for (;;) {
    const ParseResult result = ParseInput(source);
    if (result.status != ParseStatus::Parsed) break;
    events.push_back(result.event);
  }
  return events;
}

std::string Describe(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    return std::string(key->modifiers.shift ? "S-" : "") + (key->modifiers.ctrl ? "C-" : "") +
           (key->modifiers.alt ? "A-" : "") + std::string(key->key);
  }
  if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    return "mouse " + std::to_string(static_cast<int>(mouse->action)) + " b" +
           std::to_string(mouse->button) + " " + std::to_string(mouse->column) + "," +
           std::to_string(mouse->row);
  }
  if (const auto* reply = std::get_if<TerminalReply>(&event)) {
    std::string text = "reply " + std::to_string(static_cast<int>(reply->kind));
    for (int value : reply->values) text += " " + std::to_string(value);
    return text;
  }
  return "unrecognised";
}

struct KeyCase {
  std::string bytes;
  std::string_view key;
  KeyModifiers modifiers;
};

class KeySequences : public testing::TestWithParam<KeyCase> {};

TEST_P(KeySequences, GiveOneKey) {
  const KeyCase& entry = GetParam();
  const auto events = ParseAll(entry.bytes);
  ASSERT_EQ(events.size(), 1u) << testing::PrintToString(entry.bytes);
  EXPECT_EQ(Describe(events[0]), Describe(KeyEvent{entry.key, entry.modifiers}))
      << testing::PrintToString(entry.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeySequences,
    testing::Values(
        // Plain characters and controls.
        KeyCase{"a", "a", kPlain}, KeyCase{"A", "a", kShift}, KeyCase{"5", "5", kPlain},
        KeyCase{"%", "5", kShift}, KeyCase{" ", "Space", kPlain}, KeyCase{"\\", "\\", kPlain},
        KeyCase{"\r", "Enter", kPlain}, KeyCase{"\t", "Tab", kPlain},
        KeyCase{"\x7f", "Backspace", kPlain}, KeyCase{"\x08", "Backspace", kPlain},
        KeyCase{"\x01", "a", kCtrl}, KeyCase{"\x1a", "z", kCtrl}, KeyCase{"\x0a", "j", kCtrl},
        KeyCase{std::string(1, '\0'), "2", kCtrl}, KeyCase{"\x1c", "\\", kCtrl},
        KeyCase{"\x1f", "-", kCtrl},
        // Ctrl-C is the break key.
        KeyCase{"\x03", "Break", kCtrl},
        // A lone Esc once nothing more is coming; Alt as an Esc prefix.
        KeyCase{"\x1b", "Esc", kPlain}, KeyCase{"\x1bx", "x", kAlt}, KeyCase{"\x1bX", "x", kAltShift},
        KeyCase{"\x1b\x01", "a", kCtrlAlt}, KeyCase{"\x1b[", "[", kAlt},
        // Legacy xterm and vt220 sequences.
        KeyCase{"\x1b[A", "Up", kPlain}, KeyCase{"\x1b[B", "Down", kPlain},
        KeyCase{"\x1b[C", "Right", kPlain}, KeyCase{"\x1b[D", "Left", kPlain},
        KeyCase{"\x1b[H", "Home", kPlain}, KeyCase{"\x1b[F", "End", kPlain},
        KeyCase{"\x1b[1~", "Home", kPlain}, KeyCase{"\x1b[2~", "Ins", kPlain},
        KeyCase{"\x1b[3~", "Del", kPlain}, KeyCase{"\x1b[4~", "End", kPlain},
        KeyCase{"\x1b[5~", "PgUp", kPlain}, KeyCase{"\x1b[6~", "PgDn", kPlain},
        KeyCase{"\x1b[7~", "Home", kPlain}, KeyCase{"\x1b[8~", "End", kPlain},
        KeyCase{"\x1b[11~", "F1", kPlain}, KeyCase{"\x1b[15~", "F5", kPlain},
        KeyCase{"\x1b[17~", "F6", kPlain}, KeyCase{"\x1b[21~", "F10", kPlain},
        KeyCase{"\x1b[23~", "F11", kPlain}, KeyCase{"\x1b[24~", "F12", kPlain},
        KeyCase{"\x1b[Z", "Tab", kShift},
        // SS3, as in application cursor mode, and the keypad.
        KeyCase{"\x1bOA", "Up", kPlain}, KeyCase{"\x1bOD", "Left", kPlain},
        KeyCase{"\x1bOH", "Home", kPlain}, KeyCase{"\x1bOF", "End", kPlain},
        KeyCase{"\x1bOP", "F1", kPlain}, KeyCase{"\x1bOS", "F4", kPlain},
        KeyCase{"\x1bOM", "Enter", kPlain}, KeyCase{"\x1bOq", "1", kPlain},
        KeyCase{"\x1bOj", "8", kShift},
        KeyCase{"\x1bO5C", "Right", kCtrl},
        // CSI with a modifier parameter.
        KeyCase{"\x1b[1;2A", "Up", kShift}, KeyCase{"\x1b[1;5B", "Down", kCtrl},
        KeyCase{"\x1b[1;3D", "Left", kAlt}, KeyCase{"\x1b[1;6C", "Right", kCtrlShift},
        KeyCase{"\x1b[1;9H", "Home", kAlt}, KeyCase{"\x1b[5;5~", "PgUp", kCtrl},
        KeyCase{"\x1b[6;3~", "PgDn", kAlt}, KeyCase{"\x1b[1;2P", "F1", kShift},
        KeyCase{"\x1b[1;5S", "F4", kCtrl}, KeyCase{"\x1b[15;2~", "F5", kShift},
        KeyCase{"\x1b[24;7~", "F12", kCtrlAlt},
        // Alt with a key that sends a sequence of its own.
        KeyCase{"\x1b\x1b[A", "Up", kAlt}, KeyCase{"\x1b\x1bOP", "F1", kAlt},
        // The Linux console's function keys, rxvt's modified keys.
        KeyCase{"\x1b[[A", "F1", kPlain}, KeyCase{"\x1b[[E", "F5", kPlain},
        KeyCase{"\x1b[a", "Up", kShift}, KeyCase{"\x1bOb", "Down", kCtrl},
        KeyCase{"\x1b[5^", "PgUp", kCtrl}, KeyCase{"\x1b[3@", "Del", kCtrlShift},
        // Characters with modifiers as code points.
        KeyCase{"\x1b[27;5;97~", "a", kCtrl}, KeyCase{"\x1b[97;3u", "a", kAlt},
        KeyCase{"\x1b[13;5u", "Enter", kCtrl}, KeyCase{"\x1b[65;2u", "a", kShift},
        KeyCase{"\x1b[9;5u", "Tab", kCtrl}, KeyCase{"\x1b[27u", "Esc", kPlain},
        KeyCase{"\x1b[127;3u", "Backspace", kAlt}, KeyCase{"\x1b[8u", "Backspace", kPlain},
        KeyCase{"\x1b[27;5;9~", "Tab", kCtrl},
        // A character that needs Shift on the keyboard keeps it beside Ctrl.
        KeyCase{"\x1b[64;5u", "2", kCtrlShift},
        // The shifted key after a colon is the terminal's extra; the key is the first.
        KeyCase{"\x1b[97:65;2u", "a", kShift},
        KeyCase{"\x1d", "]", kCtrl}, KeyCase{"\x1e", "6", kCtrl},
        // A parameter left empty takes its default.
        KeyCase{"\x1b[;5A", "Up", kCtrl}));

TEST(InputParser, ReadsSeveralEventsInARow) {
  const auto events = ParseAll("ab\x1b[A\r\x1b[<0;5;6M\x1b\x1b");
  std::vector<std::string> described;
  for (const auto& event : events) described.push_back(Describe(event));
  EXPECT_EQ(described, (std::vector<std::string>{"a", "b", "Up", "Enter", "mouse 0 b0 5,6", "Esc",
                                                 "Esc"}));
}

struct MouseCase {
  std::string bytes;
  MouseEvent event;
};

class MouseReports : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseReports, GiveTheirEvent) {
  const auto events = ParseAll(GetParam().bytes);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Describe(events[0]), Describe(GetParam().event));
}

using Action = MouseEvent::Action;
INSTANTIATE_TEST_SUITE_P(
    Table, MouseReports,
    testing::Values(MouseCase{"\x1b[<0;10;20M", {Action::Press, 0, 10, 20}},
                    MouseCase{"\x1b[<0;10;20m", {Action::Release, 0, 10, 20}},
                    MouseCase{"\x1b[<2;1;1M", {Action::Press, 2, 1, 1}},
                    MouseCase{"\x1b[<2;300;100m", {Action::Release, 2, 300, 100}},
                    MouseCase{"\x1b[<35;7;8M", {Action::Motion, 3, 7, 8}},
                    MouseCase{"\x1b[<32;7;8M", {Action::Motion, 0, 7, 8}},
                    MouseCase{"\x1b[<64;3;4M", {Action::Wheel, 0, 3, 4}},
                    MouseCase{"\x1b[<65;3;4M", {Action::Wheel, 1, 3, 4}},
                    // Shift, Alt and Ctrl bits do not change the event.
                    MouseCase{"\x1b[<16;2;2M", {Action::Press, 0, 2, 2}},
                    // Without SGR reports: three bytes, each plus 32; the
                    // release does not say which button.
                    MouseCase{"\x1b[M ++", {Action::Press, 0, 11, 11}},
                    MouseCase{"\x1b[M#++", {Action::Release, 3, 11, 11}},
                    MouseCase{"\x1b[MC!\"", {Action::Motion, 3, 1, 2}},
                    MouseCase{"\x1b[Ma++", {Action::Wheel, 1, 11, 11}}));

struct ReplyCase {
  std::string bytes;
  TerminalReply reply;
};

class Replies : public testing::TestWithParam<ReplyCase> {};

TEST_P(Replies, AreTheTerminalsAnswers) {
  const auto events = ParseAll(GetParam().bytes);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Describe(events[0]), Describe(GetParam().reply));
}

using Kind = TerminalReply::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, Replies,
    testing::Values(ReplyCase{"\x1b[?1;2c", {Kind::DeviceAttributes, {1, 2}}},
                    ReplyCase{"\x1b[?62;4;22c", {Kind::DeviceAttributes, {62, 4, 22}}},
                    ReplyCase{"\x1b[?2026;2$y", {Kind::ModeReport, {2026, 2}}},
                    ReplyCase{"\x1b[?2026;0$y", {Kind::ModeReport, {2026, 0}}},
                    ReplyCase{"\x1b_Gi=31;OK\x1b\\", {Kind::GraphicsReply, {1}}},
                    ReplyCase{"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\", {Kind::GraphicsReply, {0}}},
                    ReplyCase{"\x1bP1$r2 q\x1b\\", {Kind::CursorStyle, {2}}},
                    ReplyCase{"\x1bP1$r q\x1b\\", {Kind::CursorStyle, {0}}},
                    ReplyCase{"\x1bP0$r\x1b\\", {Kind::CursorStyle, {}}},
                    ReplyCase{"\x1bP1$r12 q\x1b\\", {Kind::CursorStyle, {}}},
                    // Styles that are no digit, either side of the digits.
                    ReplyCase{"\x1bP1$r/ q\x1b\\", {Kind::CursorStyle, {}}},
                    ReplyCase{"\x1bP1$r: q\x1b\\", {Kind::CursorStyle, {}}}));

// Sequences that mean nothing to the reader are swallowed whole, so none of
// their bytes turns into keys.
TEST(InputParser, SwallowsUnknownSequencesWhole) {
  for (const std::string bytes :
       {"\x1b[>0;276;0c", "\x1b[200~", "\x1b[I", "\x1b]11;rgb:0000/0000/0000\x07",
        "\x1bP1$r0m\x1b\\", "\x1b[?1;2;3;4;5;6;7;8;9x", "\xc3\xa9", "\xe2\x82\xac", "\x80",
        "\x1b[<128;1;1M",
        // Code points and codes the keyboard has no key for.
        "\x1b[8364u", "\x1b[31u", "\x1b[27;5;8364~", "\x1b[99~", "\x1bOz", "\x1bO0", "\x1b[[Z", "\xf8",
        // Mouse reports no mouse sends: a wheel released, a third wheel
        // button, a report short of its row, and without SGR a third wheel
        // button, a code below zero and column 0.
        "\x1b[<64;3;4m", "\x1b[<66;3;4M", "\x1b[<0;1M", "\x1b[Mb++", "\x1b[M\x1f++", "\x1b[M  +", "\x1b[M + ", "\x1b[M\xa0++",
        // Sequences of a known final whose marker or intermediates make
        // them something else: no mouse report, device attributes, mode
        // report or key.
        "\x1b[<0;1;1x", "\x1b[<0;1;1 M", "\x1b[?1$c", "\x1b[?2026;2y", "\x1b[1$~", "\x1b[1M", "\x1b[ M",
        // Strings that answer nothing the host asked: a PM, an APC that is no
        // graphics reply, DCS strings too short or of another request, an
        // OSC and a DCS holding what would end another string.
        "\x1b^note\x1b\\", "\x1b_X\x1b\\", "\x1bP\x1b\\", "\x1bP1+r2 q\x1b\\", "\x1b]0;a\x1bxb\x07",
        "\x1bP\x07\x1b\\",
        // A character cut off where no more bytes come, after an Esc too.
        "\xe2\x82", "\x1b\xe2"}) {
    const auto events = ParseAll(bytes);
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(bytes);
    EXPECT_EQ(Describe(events[0]), "unrecognised") << testing::PrintToString(bytes);
  }
}

// While more may come, a sequence cut off waits for it and takes nothing.
TEST(InputParser, WaitsForTheRestOfACutSequence) {
  for (const std::string bytes : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;10", "\x1b_Gi=31",
                                  "\x1b\x1b", "\x1b\x1b[", "\xe2\x82", "\x1b[M +", "\x1b[[", "\x1bO5",
                                  "\x1bP1$r\x1b"}) {
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    ByteSource source(data, true);
    const ParseResult result = ParseInput(source);
    EXPECT_EQ(result.status, ParseStatus::Incomplete) << testing::PrintToString(bytes);
    EXPECT_EQ(source.Mark(), 0u);
  }
}

// Once the escape timeout has passed, what was cut off is read as typed.
TEST(InputParser, ReadsACutSequenceAsTypedAfterTheTimeout) {
  const auto describe_all = [](std::string_view bytes) {
    std::vector<std::string> described;
    for (const auto& event : ParseAll(bytes)) described.push_back(Describe(event));
    return described;
  };
  EXPECT_EQ(describe_all("\x1b"), std::vector<std::string>{"Esc"});
  EXPECT_EQ(describe_all("\x1bO"), std::vector<std::string>{"S-A-o"});
  EXPECT_EQ(describe_all("\x1b\x1b"), (std::vector<std::string>{"Esc", "Esc"}));
  EXPECT_EQ(describe_all("\x1b[1;5"), std::vector<std::string>{"unrecognised"});
}

// A control sequence broken by a byte that cannot stand where it does (a
// parameter after an intermediate, DEL) ends before that byte, which is
// read anew; an Alt prefix of a mouse report leaves the report as it is.
TEST(InputParser, ReadsEachEventOfBrokenOrPrefixedSequences) {
  struct Case {
    std::string bytes;
    std::vector<std::string> events;
  };
  for (const Case& entry : {Case{"\x1b[$1~", {"unrecognised", "1", "S-`"}},
                            Case{"\x1b[$:", {"unrecognised", "S-;"}},
                            Case{"\x1b[$;", {"unrecognised", ";"}},
                            Case{"\x1b[1\x7f", {"unrecognised", "Backspace"}},
                            Case{"\x1b[[1", {"unrecognised"}},
                            Case{"\x1b\x1bx", {"Esc", "A-x"}},
                            Case{"\x1b\x1b[<0;1;1M", {"mouse 0 b0 1,1"}}}) {
    std::vector<std::string> described;
    for (const auto& event : ParseAll(entry.bytes)) described.push_back(Describe(event));
    EXPECT_EQ(described, entry.events) << testing::PrintToString(entry.bytes);
  }
}

TEST(InputParser, StopsACsiAtAByteThatCannotBeInIt) {
  std::vector<std::string> described;
  for (const auto& event : ParseAll("\x1b[1\x1b[Aq")) described.push_back(Describe(event));
  EXPECT_EQ(described, (std::vector<std::string>{"unrecognised", "Up", "q"}));
}

// A character beyond ASCII cut short by a byte that cannot continue it
// leaves that byte to be read anew.
TEST(InputParser, ACutUtf8CharacterLeavesTheByteThatCutIt) {
  std::vector<std::string> described;
  for (const auto& event : ParseAll("\xe2\x82q\xf0\x1b[A")) described.push_back(Describe(event));
  EXPECT_EQ(described, (std::vector<std::string>{"unrecognised", "q", "unrecognised", "Up"}));
}

TEST(InputParser, ASequenceTooLongIsGivenUpWithinItsBound) {
  const std::string bytes = "\x1b[" + std::string(200, '1') + "A";
  const std::vector<uint8_t> data(bytes.begin(), bytes.end());
  ByteSource source(data, true);
  EXPECT_EQ(Describe(ParseInput(source).event), "unrecognised");
  EXPECT_LE(source.Mark(), 2u + 64u);
}

TEST(InputParser, AStringNeverEndedDoesNotSwallowWhatFollows) {
  const std::string bytes = "\x1bP" + std::string(5000, 'x') + "\x1b[A";
  const std::vector<uint8_t> data(bytes.begin(), bytes.end());
  ByteSource source(data, true);
  EXPECT_EQ(Describe(ParseInput(source).event), "unrecognised");
  EXPECT_LT(source.Mark(), 4200u);
}

TEST(InputParser, EmptySourceHasNothing) {
  ByteSource source({}, true);
  EXPECT_EQ(ParseInput(source).status, ParseStatus::Empty);
}
}  // namespace
