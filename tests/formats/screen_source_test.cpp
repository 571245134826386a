/*
 * Turns screen images into their text form and back, and damages that text at chosen places to see
 * which position the parser reports. The text is a header followed by grids of 25 lines for
 * characters, foreground and background, plus one for blink when it is needed. Most tests start
 * from the same sample, so the fixed line numbers in them depend on that layout and on the sample
 * having no blink.
 */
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
