/*
 * Reads and writes the text form of a screen. The parser pulls lines in order from one LineReader:
 * the header, the chars grid, then fg, bg and an optional blink grid. The chars grid must come
 * first, because it decides which cells are written and the digit grids are checked against that.
 * Each digit grid sets its own bits of the attribute. The writer emits the same grids in the same
 * order, and both sides use SourceShape for characters.
 */
#include "formats/screen_source.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "formats/format_error.h"
#include "formats/cp437.h"

namespace formats {
namespace {

constexpr std::string_view kHeader = "ormscreen 1";
constexpr char kUnwrittenDigit = '.';
constexpr char kRowEnd = '|';

struct SourceLine {
  std::string_view Text;
  int Number = 0;  // from 1
};

// Hands out lines without their line ending, counting from 1. The lines are views into the text,
// which must outlive them.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // Reads on a copy, so neither the position nor the line number moves.
  std::optional<SourceLine> Peek() const {
    LineReader copy = *this;
    return copy.Next();
  }

  std::optional<SourceLine> Next() {
    if (position_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps past the newline, or one past the end of the text if there is none, which the test at
    // the top also takes as the end. A final newline therefore opens no extra line.
    position_ = end + 1;
    return SourceLine{line, ++number_};
  }

  int LastNumber() const { return number_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  int number_ = 0;
};

[[noreturn]] void Fail(int line, int column, const std::string& message) {
  throw FormatError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    message);
}

[[noreturn]] void FailLine(int line, const std::string& message) {
  throw FormatError("line " + std::to_string(line) + ": " + message);
}

// Code points of a UTF-8 line; a bad sequence fails at its column.
std::vector<char32_t> DecodeLine(const SourceLine& line) {
  std::vector<char32_t> out;
  std::size_t at = 0;
  while (at < line.Text.size()) {
    const auto c = DecodeUtf8(line.Text, at);
    // The column counts code points already decoded, not bytes.
    if (!c) Fail(line.Number, static_cast<int>(out.size()) + 1, "not valid UTF-8");
    out.push_back(*c);
  }
  return out;
}

// Searches through SourceShape, so reading and writing share one mapping. Should two codes have
// the same shape, the lower one wins.
std::optional<uint8_t> CharacterOfShape(char32_t shape) {
  for (int c = 0; c < 256; ++c) {
    if (SourceShape(static_cast<uint8_t>(c)) == shape) return static_cast<uint8_t>(c);
  }
  return std::nullopt;
}

std::string Describe(char32_t shape) {
  std::string text = "'";
  AppendUtf8(text, shape);
  // Holds the longest result: 5 characters, up to 8 hex digits, the bracket and the terminator
  // make 15.
  char code[16];
  std::snprintf(code, sizeof code, "' (U+%04X)", static_cast<unsigned>(shape));
  return text + code;
}

SourceLine ExpectKeyword(LineReader& reader, std::string_view keyword) {
  auto line = reader.Next();
  if (!line) {
    // Names the line after the last one read, where the keyword should have stood.
    FailLine(reader.LastNumber() + 1, "expected '" + std::string(keyword) + "', found the end");
  }
  if (line->Text != keyword) {
    FailLine(line->Number, "expected '" + std::string(keyword) + "'");
  }
  return *line;
}

// Checks just that a line is there; the callers check its width, since one counts code points and
// the other bytes.
SourceLine ExpectGridLine(LineReader& reader, std::string_view grid, int row) {
  auto line = reader.Next();
  if (!line) {
    FailLine(reader.LastNumber() + 1, "row " + std::to_string(row) + " of " + std::string(grid) +
                                          " missing, found the end");
  }
  return *line;
}

void ParseChars(LineReader& reader, ScreenImage& image) {
  ExpectKeyword(reader, "chars");
  for (int row = 1; row <= kTextRows; ++row) {
    const SourceLine line = ExpectGridLine(reader, "chars", row);
    const std::vector<char32_t> shapes = DecodeLine(line);
    // A '|' may also be a cell's own character, so the row's end is known by its place, the 81st
    // code point, and not by searching for it.
    if (shapes.size() != kTextColumns + 1 || shapes.back() != U'|') {
      FailLine(line.Number, "a chars row is 80 cells followed by '|', this has " +
                                std::to_string(shapes.size()) + " characters");
    }
    for (int column = 1; column <= kTextColumns; ++column) {
      const char32_t shape = shapes[static_cast<std::size_t>(column - 1)];
      ImageCell& cell = image.Cells[CellIndex(column, row)];
      // Must come before the lookup: code page 437 has no U+00A4, so CharacterOfShape would refuse
      // the marker.
      if (shape == kUnwrittenShape) {
        cell.Written = false;
        continue;
      }
      const auto character = CharacterOfShape(shape);
      if (!character) Fail(line.Number, column, Describe(shape) + " is no code page 437 shape");
      cell.Character = *character;
      cell.Written = true;
    }
  }
}

// One attribute grid; `apply` stores a digit's value into a cell's attribute.
template <typename Apply>
void ParseDigits(LineReader& reader, std::string_view grid, int limit, ScreenImage& image,
                 Apply apply) {
  ExpectKeyword(reader, grid);
  for (int row = 1; row <= kTextRows; ++row) {
    const SourceLine line = ExpectGridLine(reader, grid, row);
    // Counts bytes, which is enough because valid digits and '.' are ASCII; any multi-byte
    // character makes the row look longer.
    if (line.Text.size() != kTextColumns) {
      FailLine(line.Number, "a " + std::string(grid) + " row is 80 digits, this has " +
                                std::to_string(line.Text.size()) + " characters");
    }
    for (int column = 1; column <= kTextColumns; ++column) {
      const char digit = line.Text[static_cast<std::size_t>(column - 1)];
      ImageCell& cell = image.Cells[CellIndex(column, row)];
      if (digit == kUnwrittenDigit) {
        // The grids must agree on which cells are written: a '.' on a written cell fails here, and
        // a digit on an unwritten one fails below.
        if (cell.Written) Fail(line.Number, column, "'.' here, but chars has a character");
        continue;
      }
      int value = -1;
      if (digit >= '0' && digit <= '9') value = digit - '0';
      if (digit >= 'A' && digit <= 'F') value = digit - 'A' + 10;
      if (digit >= 'a' && digit <= 'f') value = digit - 'a' + 10;
      // The limit is exclusive. For bg it is 8, so '8' is refused and the message gives the range
      // as 0-7.
      if (value < 0 || value >= limit) {
        Fail(line.Number, column,
             "'" + std::string(1, digit) + "' is no " + std::string(grid) + " value (0-" +
                 "0123456789ABCDEF"[limit - 1] + " or '.')");
      }
      if (!cell.Written) Fail(line.Number, column, "a value here, but chars marks the cell unwritten");
      apply(cell, static_cast<uint8_t>(value));
    }
  }
}

std::string DigitGrid(const ScreenImage& image, std::string_view name, char (*digit)(uint8_t)) {
  std::string out = std::string(name) + "\n";
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const ImageCell& cell = image.Cells[CellIndex(column, row)];
      out += cell.Written ? digit(cell.Attribute) : kUnwrittenDigit;
    }
    out += '\n';
  }
  return out;
}

char HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

}  // namespace

char32_t SourceShape(uint8_t character) {
  if (character == 0) return U'\u2400';
  if (character == 255) return U'\u2423';
  return kCp437Unicode[character];
}

ScreenImage ParseScreenSource(std::string_view text) {
  LineReader reader(text);
  auto header = reader.Next();
  if (!header || header->Text != kHeader) {
    FailLine(1, "a screen source begins with '" + std::string(kHeader) + "'");
  }
  ScreenImage image;
  ParseChars(reader, image);
  // Each lambda clears its own bits and keeps the others. Foreground E, background 1 and blink 1
  // build 0x0E, then 0x1E, then 0x9E.
  ParseDigits(reader, "fg", 16, image, [](ImageCell& cell, uint8_t v) {
    cell.Attribute = static_cast<uint8_t>((cell.Attribute & 0xF0) | v);
  });
  ParseDigits(reader, "bg", 8, image, [](ImageCell& cell, uint8_t v) {
    cell.Attribute = static_cast<uint8_t>((cell.Attribute & 0x8F) | (v << 4));
  });
  // Peeks because the grid is optional: without it the blink bits stay 0, and any other line is
  // left for the check below to report under its own number.
  const auto blink = reader.Peek();
  if (blink && blink->Text == "blink") {
    ParseDigits(reader, "blink", 2, image, [](ImageCell& cell, uint8_t v) {
      cell.Attribute = static_cast<uint8_t>((cell.Attribute & 0x7F) | (v << 7));
    });
  }
  // Even an empty extra line is refused, though the newline that ends the last row is not one.
  if (const auto rest = reader.Next()) {
    FailLine(rest->Number, "unexpected text after the last grid");
  }
  return image;
}

std::string FormatScreenSource(const ScreenImage& image) {
  std::string out = std::string(kHeader) + "\nchars\n";
  bool anyBlink = false;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const ImageCell& cell = image.Cells[CellIndex(column, row)];
      AppendUtf8(out, cell.Written ? SourceShape(cell.Character) : kUnwrittenShape);
      // Unwritten cells do not count, since the grid would show them as '.' whatever their
      // attribute holds.
      anyBlink = anyBlink || (cell.Written && Blinks(cell.Attribute));
    }
    out += kRowEnd;
    out += '\n';
  }
  out += DigitGrid(image, "fg", [](uint8_t a) { return HexDigit(Foreground(a)); });
  out += DigitGrid(image, "bg", [](uint8_t a) { return HexDigit(Background(a)); });
  if (anyBlink) out += DigitGrid(image, "blink", [](uint8_t a) { return Blinks(a) ? '1' : '0'; });
  return out;
}

}  // namespace formats
