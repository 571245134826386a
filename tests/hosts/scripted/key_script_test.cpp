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
  EXPECT_EQ(run.err.rfind("ormnews: bad key script token 'move:2147483647,0': a mouse step needs move:DX,DY with DX "
                          "and DY from -10000 to 10000\n", 0), 0u) << run.err;
}

TEST(KeyScriptMessages, ControlBytesAreEscapedAndLongTokensCut) {
  struct Case {
    std::string token;
    std::string shown;
  };
  const std::string long_token = "x" + std::string(200, 'y');
  for (const Case& c : {Case{"\x1b]0;pwned\x07", "\\x1B]0;pwned\\x07"}, Case{"a\x9b" "31m", "a\\x9B31m"},
                        Case{"wait:\x1b[2J", "wait:\\x1B[2J"}, Case{long_token, long_token.substr(0, 40) + "..."}}) {
    SCOPED_TRACE(c.shown);
    const ScriptParse parse = ParseKeyScript("Enter " + c.token, false);
    EXPECT_NE(parse.error.find("'" + c.shown + "'"), std::string::npos) << parse.error;
    for (char byte : parse.error) EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << static_cast<int>(byte);
  }
}
}  // namespace
