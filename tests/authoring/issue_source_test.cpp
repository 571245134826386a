// An item's text read into the reader's lines: both kinds of line end, a
// last line without one, a byte-order mark, and a line end left at the end.
#include "authoring/issue_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {
struct TextCase {
  const char* what;
  std::string text;
  std::vector<std::string> lines;
};

TEST(LoadIssueSource, SplitsATextIntoTheReadersLines) {
  // A line end closes a line and does not open another, so three line ends after A leave two empty
  // lines and not three. A carriage return is dropped only before a line feed; elsewhere it
  // becomes a question mark and is reported.
  const std::vector<TextCase> cases = {
      {"line feeds", "T\nS\nA\nbody\n", {"T", "S", "A", "body"}},
      {"carriage returns and line feeds",
       "T\r\nS\r\nA\r\n\r\nbody\r\n",
       {"T", "S", "A", "", "body"}},
      {"no line end after the last line", "T\nS\nA\nlast", {"T", "S", "A", "last"}},
      {"a carriage return inside a line stays a fault", "T\nS\nA\na\rb\n", {"T", "S", "A", "a?b"}},
      {"a byte-order mark", "\xEF\xBB\xBFT\nS\nA\n", {"T", "S", "A"}},
      {"empty lines at the end", "T\nS\nA\n\n\n", {"T", "S", "A", "", ""}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The second section has no items and must still be loaded, which the count of two sections
    // below checks.
    dir.Write(
        "issue.toml",
        "[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\nfile = \"first.txt\"\n"
        "[[section]]\nname = \"Two\"\n");
    dir.Write("first.txt", c.text);
    std::vector<std::string> errors;
    const IssueSource issue = LoadIssueSource(dir.path(), errors);
    // These two are ASSERTs because the lines after them index into the vectors.
    ASSERT_EQ(issue.sections.size(), 2u);
    ASSERT_EQ(issue.sections[0].items.size(), 1u);
    EXPECT_EQ(issue.sections[0].items[0].lines, c.lines);
    // Of all the rows only the one with a bare carriage return holds this text, so the others must
    // load without an error.
    const bool carriage_return = c.text.find("a\rb") != std::string::npos;
    EXPECT_EQ(errors.size(), carriage_return ? 1u : 0u);
    if (carriage_return && !errors.empty()) {
      // The place is file, line and column, both numbers from 1: three lines come before a\rb, and
      // the carriage return is its second character.
      EXPECT_EQ(errors[0], "first.txt:4:2: U+000D: a character without a code page 437 form");
    }
  }
}
}  // namespace
