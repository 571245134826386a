#include "formats/screen_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "formats/format_error.h"
#include "screen_test_images.h"

namespace {

using formats::CellIndex;
using formats::MakeAttribute;
using formats::ScreenImage;

// Row 1 is partly written, row 2 is full, rows 3 to 24 are untouched, and row 25 has spaces at
// both ends that must stay apart from unwritten cells.
ScreenImage Sample() {
  ScreenImage image;
  PutCells(image, 1, 1, "Hello", MakeAttribute(14, 1));
  PutRepeated(image, 1, 2, 80, 205, MakeAttribute(14, 0));
  PutCells(image, 1, 25, "  end ", MakeAttribute(7, 0));
  return image;
}

// Replaces the character at a 1-based line and column (in code points) of
// an ASCII-or-UTF-8 text by `replacement`.
std::string Replace(const std::string& text, int line, int column, const std::string& replacement) {
  std::size_t at = 0;
  // The line must exist: a failed search returns npos, and adding 1 wraps it to 0, which would
  // restart at the top of the text.
  for (int l = 1; l < line; ++l) at = text.find('\n', at) + 1;
  for (int c = 1; c < column; ++c) {
    // Steps over one code point: its first byte, then any continuation bytes of the form 10xxxxxx.
    // In row 2 a byte offset would land in the wrong cell, as its characters are not ASCII.
    ++at;
    while ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  // One past the code point to be replaced. On a full row column 81 is the line break itself, so
  // replacing it joins two lines, and an empty replacement shortens the line by one.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(0, at) + replacement + text.substr(end);
}

// Returns "no error" when the text parses, so a fault that goes unnoticed fails the prefix check
// with a readable message.
std::string ErrorOf(const std::string& text) {
  try {
    formats::ParseScreenSource(text);
  } catch (const formats::FormatError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ScreenSource, FormatThenParseGivesTheImage) {
  const ScreenImage image = Sample();
  EXPECT_EQ(formats::ParseScreenSource(formats::FormatScreenSource(image)), image);
}

// If two codes shared a shape, or one looked like the mark for an unwritten cell, the image read
// back would differ.
TEST(ScreenSource, EveryCharacterHasItsOwnShape) {
  ScreenImage image;
  for (int c = 0; c < 256; ++c) {
    image.Cells[static_cast<std::size_t>(c)] = {static_cast<uint8_t>(c), MakeAttribute(7, 0), true};
  }
  EXPECT_EQ(formats::ParseScreenSource(formats::FormatScreenSource(image)), image);
}

TEST(ScreenSource, LayoutIsOneGridLinePerRow) {
  const std::string text = formats::FormatScreenSource(Sample());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("ormscreen 1\nchars\nHello", 0), 0u) << text.substr(0, 40);
  // Foreground 14 is the digit E, repeated for the five cells of "Hello"; the dots stand for
  // unwritten cells.
  EXPECT_NE(text.find("\nfg\nEEEEE...."), std::string::npos);
  EXPECT_NE(text.find("\nbg\n11111...."), std::string::npos);
  EXPECT_EQ(text.find("blink"), std::string::npos);
}

TEST(ScreenSource, BlinkGridOnlyWhenSomethingBlinks) {
  ScreenImage image = Sample();
  // Sets the blink bit of column 3 alone, which gives 00100 over the five written cells.
  image.Cells[CellIndex(3, 1)].Attribute |= 0x80;
  const std::string text = formats::FormatScreenSource(image);
  EXPECT_NE(text.find("\nblink\n00100...."), std::string::npos);
  EXPECT_EQ(formats::ParseScreenSource(text), image);
}

TEST(ScreenSource, LowerCaseDigitsAreRead) {
  const std::string text = Replace(formats::FormatScreenSource(Sample()), 29, 1, "e");
  EXPECT_EQ(formats::ParseScreenSource(text), Sample());
}

struct FaultCase {
  const char* Name;
  int Line;
  int Column;  // 0 for a fault of the whole line
  std::string Replacement;
  std::string Where;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.Name; }
};

class ScreenSourceFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ScreenSourceFaults, ErrorNamesLineAndColumn) {
  const FaultCase& fault = GetParam();
  const std::string good = formats::FormatScreenSource(Sample());
  const std::string bad = Replace(good, fault.Line, fault.Column == 0 ? 1 : fault.Column,
                                  fault.Replacement);
  const std::string error = ErrorOf(bad);
  EXPECT_EQ(error.rfind(fault.Where, 0), 0u) << error;
}

// Lines: 1 header, 2 "chars", 3-27 chars, 28 "fg", 29-53 fg, 54 "bg", 55-79 bg.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScreenSourceFaults,
    testing::Values(
        FaultCase{"Header", 1, 1, "x", "line 1:"},
        FaultCase{"NoCodePageShape", 3, 7, "\u20AC", "line 3, column 7:"},
        FaultCase{"BadUtf8", 4, 12, "\xC3", "line 4, column 12:"},
        FaultCase{"ShortCharsRow", 5, 80, "", "line 5:"},
        FaultCase{"MissingRowEnd", 6, 81, "x", "line 6:"},
        FaultCase{"ForegroundNotHex", 29, 2, "G", "line 29, column 2:"},
        FaultCase{"BackgroundTooHigh", 56, 40, "8", "line 56, column 40:"},
        FaultCase{"UnwrittenMarkOnWrittenCell", 29, 4, ".", "line 29, column 4:"},
        FaultCase{"ColourOnUnwrittenCell", 55, 6, "0", "line 55, column 6:"},
        FaultCase{"GridKeyword", 54, 1, "x", "line 54:"},
        FaultCase{"ShortDigitRow", 60, 3, "", "line 60:"}),
    [](const auto& info) { return info.param.Name; });

TEST(ScreenSource, ChangedShapeMustStillMarkUnwritten) {
  // Row 1 column 6 is unwritten; a character there without colours is a fault
  // in the fg grid, which still has '.'.
  const std::string bad = Replace(formats::FormatScreenSource(Sample()), 3, 6, "Z");
  EXPECT_EQ(ErrorOf(bad).rfind("line 29, column 6:", 0), 0u) << ErrorOf(bad);
}

TEST(ScreenSource, CutFileNamesTheLineWhereTextEnds) {
  const std::string good = formats::FormatScreenSource(Sample());
  std::size_t at = 0;
  for (int line = 1; line < 60; ++line) at = good.find('\n', at) + 1;
  EXPECT_EQ(ErrorOf(good.substr(0, at)).rfind("line 60:", 0), 0u) << ErrorOf(good.substr(0, at));
}

TEST(ScreenSource, TextAfterTheLastGridIsAFault) {
  const std::string bad = formats::FormatScreenSource(Sample()) + "extra\n";
  EXPECT_EQ(ErrorOf(bad).rfind("line 80:", 0), 0u) << ErrorOf(bad);
}

// Puts a carriage return before each line feed; it must not be taken for a further cell at the end
// of a row.
TEST(ScreenSource, WindowsLineEndsAreRead) {
  std::string text = formats::FormatScreenSource(Sample());
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(formats::ParseScreenSource(crlf), Sample());
}

}  // namespace

namespace {
// Sample() with a blinking cell, so that the source has all four grids.
// Lines: 1 header, 2 "chars", 3-27, 28 "fg", 29-53, 54 "bg", 55-79,
// 80 "blink", 81-105. Row 1 is written in columns 1-5 only.
std::string BlinkingSource() {
  ScreenImage image = Sample();
  image.Cells[CellIndex(3, 1)].Attribute |= 0x80;
  return formats::FormatScreenSource(image);
}

std::string LinesUpTo(const std::string& text, int lines) {
  std::size_t at = 0;
  for (int line = 0; line < lines; ++line) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

struct SentenceCase {
  const char* what;
  std::string text;
  std::string error;
};

TEST(ScreenSource, EachFaultOfEachGridHasItsSentence) {
  const std::string good = BlinkingSource();
  const std::vector<SentenceCase> cases = {
      {"an empty text", "", "line 1: a screen source begins with 'ormscreen 1'"},
      {"the header alone", "ormscreen 1\n", "line 2: expected 'chars', found the end"},
      {"an empty line for the keyword", "ormscreen 1\n\nrest\n", "line 2: expected 'chars'"},
      {"chars cut", LinesUpTo(good, 10), "line 11: row 9 of chars missing, found the end"},
      {"fg cut before its keyword", LinesUpTo(good, 27), "line 28: expected 'fg', found the end"},
      {"a short fg row", Replace(good, 30, 80, ""),
       "line 30: a fg row is 80 digits, this has 79 characters"},
      {"'.' in fg on a written cell", Replace(good, 29, 1, "."),
       "line 29, column 1: '.' here, but chars has a character"},
      {"':' in fg", Replace(good, 29, 2, ":"),
       "line 29, column 2: ':' is no fg value (0-F or '.')"},
      {"'g' in fg", Replace(good, 29, 3, "g"),
       "line 29, column 3: 'g' is no fg value (0-F or '.')"},
      {"'#' in fg", Replace(good, 30, 1, "#"),
       "line 30, column 1: '#' is no fg value (0-F or '.')"},
      {"'#' in bg", Replace(good, 56, 2, "#"),
       "line 56, column 2: '#' is no bg value (0-7 or '.')"},
      {"'#' in blink", Replace(good, 82, 2, "#"),
       "line 82, column 2: '#' is no blink value (0-1 or '.')"},
      {"'@' in fg", Replace(good, 29, 4, "@"),
       "line 29, column 4: '@' is no fg value (0-F or '.')"},
      {"a fg value on an unwritten cell", Replace(good, 29, 6, "A"),
       "line 29, column 6: a value here, but chars marks the cell unwritten"},
      {"a long bg row", Replace(good, 56, 1, "00"),
       "line 56: a bg row is 80 digits, this has 81 characters"},
      {"'.' in bg on a written cell", Replace(good, 56, 5, "."),
       "line 56, column 5: '.' here, but chars has a character"},
      {"'A' in bg", Replace(good, 55, 1, "A"),
       "line 55, column 1: 'A' is no bg value (0-7 or '.')"},
      {"'a' in bg", Replace(good, 55, 2, "a"),
       "line 55, column 2: 'a' is no bg value (0-7 or '.')"},
      {"':' in bg", Replace(good, 55, 3, ":"),
       "line 55, column 3: ':' is no bg value (0-7 or '.')"},
      {"'g' in bg", Replace(good, 55, 4, "g"),
       "line 55, column 4: 'g' is no bg value (0-7 or '.')"},
      {"'8' in bg", Replace(good, 56, 9, "8"),
       "line 56, column 9: '8' is no bg value (0-7 or '.')"},
      {"a short blink row", Replace(good, 82, 80, ""),
       "line 82: a blink row is 80 digits, this has 79 characters"},
      {"'.' in blink on a written cell", Replace(good, 81, 1, "."),
       "line 81, column 1: '.' here, but chars has a character"},
      {"'2' in blink", Replace(good, 81, 2, "2"),
       "line 81, column 2: '2' is no blink value (0-1 or '.')"},
      {"'A' in blink", Replace(good, 81, 3, "A"),
       "line 81, column 3: 'A' is no blink value (0-1 or '.')"},
      {"'a' in blink", Replace(good, 81, 4, "a"),
       "line 81, column 4: 'a' is no blink value (0-1 or '.')"},
      {"':' in blink", Replace(good, 81, 5, ":"),
       "line 81, column 5: ':' is no blink value (0-1 or '.')"},
      {"'g' in blink", Replace(good, 82, 1, "g"),
       "line 82, column 1: 'g' is no blink value (0-1 or '.')"},
      {"a blink value on an unwritten cell", Replace(good, 81, 6, "1"),
       "line 81, column 6: a value here, but chars marks the cell unwritten"},
      {"blink cut", LinesUpTo(good, 90), "line 91: row 11 of blink missing, found the end"},
      {"text after the blink grid", good + "x", "line 106: unexpected text after the last grid"},
  };
  for (const SentenceCase& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.what;
}

TEST(ScreenSource, ALastLineWithoutItsLineEndIsRead) {
  std::string text = BlinkingSource();
  ASSERT_EQ(text.back(), '\n');
  text.pop_back();
  ScreenImage image = Sample();
  image.Cells[CellIndex(3, 1)].Attribute |= 0x80;
  EXPECT_EQ(formats::ParseScreenSource(text), image);
}
}  // namespace
