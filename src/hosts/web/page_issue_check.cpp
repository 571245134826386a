// The page's check of a picked or dropped file, by the rules of ormtool
// check, before the page gives up the issue being read for it.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/issue_refusal.h"

// The sentence for a file named `name` whose first bytes are these (the
// page hands over at most kIssueCheckBytes), or "" when it is an issue. The
// text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orm_not_an_issue(const uint8_t* first_bytes, int size,
                                                             const char* name) {
  static std::string sentence;
  const std::optional<std::string> said =
      NotAnIssueSentence(name, std::string_view(reinterpret_cast<const char*>(first_bytes), size));
  sentence = said ? *said + "." : "";
  return sentence.c_str();
}

// How many of a file's bytes the reader can reach, by the first ones: the
// page reads no more.
extern "C" EMSCRIPTEN_KEEPALIVE int orm_reachable_bytes(const uint8_t* first_bytes, int size) {
  return static_cast<int>(ReachableBytes(std::string_view(reinterpret_cast<const char*>(first_bytes), size)));
}

// How many first bytes the check looks at.
extern "C" EMSCRIPTEN_KEEPALIVE int orm_issue_check_bytes() { return static_cast<int>(kIssueCheckBytes); }
