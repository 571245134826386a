// The key script's numbers are bounded and its bad tokens are shown safely.
#include <gtest/gtest.h>

#include "hosts/scripted/key_script.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
TEST(KeyScriptNumbers, OutOfRangeIsRefused) {
  struct Case {
    const char* script;
    bool good;
  };
  // Both limits are inclusive: 10000 and 86400000 pass, and one more is refused. The values around
  // 2147483647 still fit a 32-bit int and must fail on range alone, while 99999999999 does not
  // even fit, so the conversion must cope with it too.
  for (const Case& c : {Case{"move:10000,-10000", true}, Case{"move:10001,0", false}, Case{"move:0,-10001", false},
                        Case{"move:2147483647,0", false}, Case{"move:-2147483648,0", false},
                        Case{"move:99999999999,0", false}, Case{"wait:86400000", true}, Case{"wait:86400001", false},
                        Case{"wait:2147483647", false}, Case{"wait:-1", false}}) {
    SCOPED_TRACE(c.script);
    const ScriptParse parse = ParseKeyScript(c.script, true);
    EXPECT_EQ(parse.error.empty(), c.good) << parse.error;
  }
}

TEST(KeyScriptNumbers, TheReaderRefusesAnOverflowingMoveWith64) {
  TempDir dir;
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--mouse", "--keys=move:2147483647,0 move:2147483647,0"});
  EXPECT_EQ(run.exit_code, 64);
  // Searching backwards from position 0 can match only there, so this asks whether the error
  // output begins with the message. It names the first of the two moves, which is refused by
  // itself before any sum of the two could overflow.
  EXPECT_EQ(run.err.rfind("ormnews: bad key script token 'move:2147483647,0': a mouse step needs move:DX,DY with DX "
                          "and DY from -10000 to 10000\n", 0), 0u) << run.err;
}

TEST(KeyScriptMessages, ControlBytesAreEscapedAndLongTokensCut) {
  struct Case {
    std::string token;
    std::string shown;
  };
  const std::string long_token = "x" + std::string(200, 'y');
  // The literal after \x9b is split because a hex escape takes in every hex digit that follows,
  // and "31" would join it. The long token has 201 characters; 40 of them are shown, then three
  // dots.
  for (const Case& c : {Case{"\x1b]0;pwned\x07", "\\x1B]0;pwned\\x07"}, Case{"a\x9b" "31m", "a\\x9B31m"},
                        Case{"wait:\x1b[2J", "wait:\\x1B[2J"}, Case{long_token, long_token.substr(0, 40) + "..."}}) {
    SCOPED_TRACE(c.shown);
    const ScriptParse parse = ParseKeyScript("Enter " + c.token, false);
    EXPECT_NE(parse.error.find("'" + c.shown + "'"), std::string::npos) << parse.error;
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound, so only
    // printable ASCII passes.
    for (char byte : parse.error) EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << static_cast<int>(byte);
  }
}

TEST(KeyScriptMessages, AMalformedStepSaysWhatItNeeds) {
  struct Case {
    const char* token;
    // Empty stands for the common mouse step message, which is built around the token below.
    const char* said;
  };
  const std::string move_needs =
      "': a mouse step needs move:DX,DY with DX and DY from -10000 to 10000";
  for (const Case& c : {Case{"move:5", ""}, Case{"move:1,2,3", ""}, Case{"move:5x,1", ""}, Case{"move:,", ""},
                        Case{"shot:", "bad key script token 'shot:': it needs a file name"},
                        Case{"\x01", "bad key script token '\\x01': no key types that character"},
                        Case{"S-\x7f", "bad key script token 'S-\\x7F': no key types that character"}}) {
    SCOPED_TRACE(c.token);
    const ScriptParse parse = ParseKeyScript(std::string("Enter ") + c.token, true);
    // The raw token can be put in here because the move cases hold no byte that needs escaping;
    // the control byte cases spell out their escaped text in full.
    const std::string said = *c.said ? c.said : "bad key script token '" + std::string(c.token) + move_needs;
    EXPECT_EQ(parse.error, said);
    // "Enter " takes six characters, so the bad token starts at offset 6.
    EXPECT_EQ(parse.error_offset, 6u);
  }
}
}  // namespace

namespace {
TEST(KeyScriptNames, KeyNamesAndModifiersInAnyCase) {
  struct Case {
    const char* token;
    const char* same_as;
  };
  // Comma needs a name because a bare comma separates tokens in a script, as in "Down,Frob"
  // further down. KeyTokenPair gets a single token, so there "," is still the key.
  for (const Case& c : {Case{"enter", "Enter"}, Case{"ENTER", "Enter"}, Case{"pgdn", "PgDn"}, Case{"c-PGUP", "C-PgUp"},
                        Case{"s-tab", "S-Tab"}, Case{"a-X", "A-X"}, Case{"comma", ","}, Case{"COMMA", ","},
                        Case{"f12", "F12"}, Case{"c-break", "C-Break"}}) {
    std::string error;
    const auto pair = KeyTokenPair(c.token, error);
    EXPECT_EQ(error, "") << c.token;
    EXPECT_EQ(pair, KeyTokenPair(c.same_as, error)) << c.token;
  }
  // A single character is the key it is: a and A are not one key.
  std::string error;
  EXPECT_NE(KeyTokenPair("a", error), KeyTokenPair("A", error));
}

TEST(KeyScriptNames, AnUnknownNameListsTheNamesAndOffersTheNearest) {
  struct Case {
    const char* token;
    const char* offered;  // empty: no name is near
  };
  // A missing letter or two swapped ones are near enough for an offer; PgDown, two letters longer
  // than PgDn, is not. The modifier is left out of the offer: C-Hmoe gives Home.
  for (const Case& c : {Case{"Entr", "Enter"}, Case{"PgDown", ""}, Case{"Sanp", "snap"}, Case{"Backspcae", "Backspace"},
                        Case{"Frob", ""}, Case{"C-Hmoe", "Home"}}) {
    const ScriptParse parse = ParseKeyScript(std::string("Enter ") + c.token, false);
    SCOPED_TRACE(parse.error);
    EXPECT_NE(parse.error.find("no key is named"), std::string::npos);
    EXPECT_NE(parse.error.find("the keys are Space, Enter, Esc, Tab, Backspace, F1, F2"), std::string::npos);
    EXPECT_NE(parse.error.find("PrtSc, Break and Comma, and any one printable character"), std::string::npos);
    const std::string offer = std::string("(did you mean ") + c.offered + "?)";
    EXPECT_EQ(parse.error.find(offer) != std::string::npos, *c.offered != '\0');
    EXPECT_EQ(parse.error_offset, 6u);
  }
}

TEST(KeyScriptFiles, CommentsRunToTheEndOfTheirLineOnlyInAFile) {
  // Only Enter and Esc are steps. The comment before Esc ends at its CR LF, so it does not swallow
  // the next line.
  const ScriptParse file = ParseKeyScript("# the tour\n\n  Enter # past the title\n#Down\r\nEsc", false,
                                          ScriptText::WithComments);
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.steps.size(), 2u);
  // A comment begins only a token: "Esc#x" is one token, and a bad one.
  EXPECT_NE(ParseKeyScript("Esc#x", false, ScriptText::WithComments).error.find("'Esc#x'"), std::string::npos);
  // On the command line a # is the key that types it.
  const ScriptParse tokens = ParseKeyScript("# Enter", false);
  ASSERT_EQ(tokens.error, "");
  EXPECT_EQ(tokens.steps.size(), 2u);
}

TEST(KeyScriptFiles, AnErrorIsPlacedByLineAndColumn) {
  struct Case {
    const char* text;
    std::size_t line, column;
  };
  // Columns count characters, not bytes: in the shot case the é takes two bytes but one column,
  // which puts Frob at 12 instead of 13. A tab is one column, and CR LF ends one line, not two.
  for (const Case& c : {Case{"Frob", 1, 1}, Case{"# x\n\nEsc Frob", 3, 5}, Case{"Enter\r\n\tDown,Frob", 2, 7},
                        Case{"# \xC3\xA9t\xC3\xA9\nEsc # \xC3\xA9\n\xC3\xA9", 3, 1}, Case{"shot:\xC3\xA9.png Frob", 1, 12},
                        Case{"Enter\n\nwait:x", 3, 1}}) {
    SCOPED_TRACE(c.text);
    const ScriptParse parse = ParseKeyScript(c.text, false, ScriptText::WithComments);
    // The offset says where an error is, so it is looked up only once there is one.
    ASSERT_NE(parse.error, "");
    const TextPlace place = PlaceInText(c.text, parse.error_offset);
    EXPECT_EQ(place.line, c.line);
    EXPECT_EQ(place.column, c.column);
  }
}
}  // namespace
