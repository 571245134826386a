/*
 * Turns the text form of glyphs into a map from code to bitmap. ReadGlyphArt opens the file and
 * hands the stream to ParseGlyphArt, which looks for a header, reads exactly 16 rows and looks for
 * the next header. The first fault ends the parse with name and line number in the error, and
 * glyphs completed before it stay in the map.
 */
#include "glyph_art.h"

#include <charconv>
#include <fstream>

namespace {

bool IsComment(const std::string& line) { return line.empty() || line[0] == ';'; }

void StripCarriageReturn(std::string& line) {
  // A CRLF file would otherwise give rows of 9 characters, which ParseRow refuses.
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// "code N" followed by the end of the line or a blank and a name.
bool ParseHeader(const std::string& line, int& code) {
  const std::string prefix = "code ";
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  const char* first = line.data() + prefix.size();
  const char* last = line.data() + line.size();
  // A minus sign is accepted, so "code -1" parses and is left to the caller's range check; a
  // number too big for int sets status.
  const auto [end, status] = std::from_chars(first, last, code);
  if (status != std::errc() || end == first) return false;
  return end == last || *end == ' ';
}

bool ParseRow(const std::string& line, uint8_t& row) {
  if (line.size() != kGlyphWidth) return false;
  row = 0;
  for (int column = 0; column < kGlyphWidth; ++column) {
    if (line[column] == '#') {
      // Column 0 is bit 7, so "#......#" becomes 0x81.
      row = static_cast<uint8_t>(row | (0x80 >> column));
    } else if (line[column] != '.') {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseGlyphArt(std::istream& in, const std::string& name, GlyphArt& out, std::string& error) {
  out.clear();
  std::string line;
  int line_number = 0;
  auto fail = [&](const std::string& what) {
    error = name + ":" + std::to_string(line_number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++line_number;
    StripCarriageReturn(line);
    if (IsComment(line)) continue;
    int code = 0;
    if (!ParseHeader(line, code)) return fail("expected a header line \"code N\"");
    if (code < 0 || code >= kGlyphCount) return fail("code " + std::to_string(code) + " is not 0-255");
    if (out.count(code) != 0) return fail("code " + std::to_string(code) + " is drawn twice");
    Glyph glyph{};
    for (int row = 0; row < kGlyphHeight; ++row) {
      // Nothing is skipped inside a glyph: a blank or ';' line here fails as a bad row.
      if (!std::getline(in, line)) return fail("glyph of code " + std::to_string(code) + " ends early");
      ++line_number;
      StripCarriageReturn(line);
      if (!ParseRow(line, glyph[row])) return fail("a glyph row is 8 characters of '#' and '.'");
    }
    out[code] = glyph;
  }
  return true;
}

bool ReadGlyphArt(const std::string& path, GlyphArt& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  return ParseGlyphArt(in, path, out, error);
}
