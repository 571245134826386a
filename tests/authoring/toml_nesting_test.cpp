// The nesting of a TOML source measured before the library reads it: what
// counts as a level (a dotted key's part, a header's part, an array, an
// inline table) and what does not (text in strings and comments, a float's
// dot, a value's brackets once closed).
#include "authoring/toml_nesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
struct NestingCase {
  const char* what;
  std::string toml;
  // Depths up to and including this number are allowed. A dotted key adds one level for each dot,
  // so a.b.c passes at 2 and fails at 1, while a header counts its parts, so [a.b.c] fails at 2.
  // The second bracket of [[a.b]] adds nothing.
  std::size_t max_depth;
  std::optional<std::size_t> line;  // where it first nests deeper, or none
};

TEST(DeepNestingLine, CountsKeysTablesAndArraysAndNothingElse) {
  // Levels inside a value add up: in {a = 1, b.c.d = 2} the brace is one and the two dots are two
  // more, which passes a bound of 2, while b.c just meets it. A closed bracket gives its level
  // back, and a header's levels are not carried to the lines under it. A basic string left open
  // ends at its line end, so brackets on the next line count again; a multi-line string left open
  // runs to the end of the text and hides them.
  const std::vector<NestingCase> cases = {
      {"arrays as deep as allowed", "x = [[1]]\n", 2, std::nullopt},
      {"arrays one deeper", "\n\nx = [[[1]]]\n", 2, 3},
      {"closed arrays do not add up", "x = [[1], [2], [[3]]]\n", 3, std::nullopt},
      {"an array over lines", "x = [\n  [\n    [1]]]\n", 2, 3},
      {"inline tables", "x = {a = {b = {c = 1}}}\n", 2, 1},
      {"a dotted key in an inline table", "x = {a.b.c = 1}\n", 2, 1},
      {"a dotted key after an inline table's comma", "x = {a = 1, b.c = 2}\n", 2, std::nullopt},
      {"a dotted key after a comma, one deeper", "x = {a = 1, b.c.d = 2}\n", 2, 1},
      {"a dotted key after an array in an inline table", "x = {a = [1, 2], b.c.d = 1}\n", 2, 1},
      {"a brace where a key stands opens nothing", "{a = 1}\n", 0, std::nullopt},
      {"a comma outside brackets starts no key", "a = 1, b.c.d = 2\n", 1, std::nullopt},
      {"floats in an array are no keys", "x = [1.5, 2.5, 3.5]\n", 1, std::nullopt},
      {"a dotted key", "a.b.c = 1\n", 1, 1},
      {"a dotted key as deep as allowed", "a.b.c = 1\n", 2, std::nullopt},
      {"the dots of a value", "a = 1.5\nb = 2.5\n", 0, std::nullopt},
      {"a header of three parts", "[a.b.c]\n", 2, 1},
      {"a header ends at its line", "[a.b]\nx = [[1]]\n", 2, std::nullopt},
      {"an array of tables", "[[a.b]]\n", 1, 1},
      {"an array of tables as deep as allowed", "[[a.b]]\n", 2, std::nullopt},
      {"a header after spaces, a tab and a carriage return", "x = 1\r\n \t[a.b.c]\r\n", 2, 2},
      {"a header's closing bracket does not close it", "[a]]].b]\n", 1, 1},
      {"a bracket after a value is no header", "x = 1 [[[\n", 2, 1},
      {"closing brackets with nothing open", "x = ]]}}\ny = [[1]]\n", 2, std::nullopt},
      {"brackets and dots in a basic string", "x = \"[[[.{{{\"\ny = [[[1]]]\n", 2, 2},
      {"brackets in a literal string", "x = '[[[{{{'\n", 0, std::nullopt},
      {"an escaped quote in a basic string", "x = \"a\\\"[[[\"\ny = 1\n", 0, std::nullopt},
      {"a backslash ends no literal string", "x = 'a\\' [[1]]\n", 1, 1},
      {"a multi-line basic string counts its lines", "x = \"\"\"\n[[[\n\"\"\"\ny = [[[1]]]\n", 2,
       4},
      {"a multi-line literal string counts its lines", "x = '''\n[[[\n'''\ny = [[[1]]]\n", 2, 4},
      {"a quote inside a multi-line string", "x = \"\"\"a\"b''[[[\"\"\"\ny = [[[1]]]\n", 2, 2},
      {"a line end escaped in a multi-line string", "x = \"\"\"a \\\n  b\"\"\"\ny = [[[1]]]\n", 2,
       3},
      {"a string left open at its line end", "x = \"abc\ny = [[[1]]]\n", 2, 2},
      {"a basic string left open at the end", "x = \"abc[[[", 0, std::nullopt},
      {"a multi-line string left open at the end", "x = '''abc\n[[[\n", 0, std::nullopt},
      {"a backslash last in the text", "x = \"abc\\", 0, std::nullopt},
      {"a comment", "# [[[a.b.c\nx = 1\n", 0, std::nullopt},
      {"a comment last, without a line end", "x = 1 # [[[{{{", 0, std::nullopt},
      {"a comment then nesting", "# a.b\n[[a.b.c]]\n", 1, 2},
  };
  for (const NestingCase& c : cases) {
    EXPECT_EQ(DeepNestingLine(c.toml, c.max_depth), c.line) << c.what;
  }
}

TEST(DeepNestingLine, TheBoundIsSixtyFourLevels) {
  EXPECT_EQ(DeepNestingLine("x = " + std::string(kMaxTomlNesting, '[')), std::nullopt);
  EXPECT_EQ(DeepNestingLine("x = " + std::string(kMaxTomlNesting + 1, '[')), 1u);
}
}  // namespace
