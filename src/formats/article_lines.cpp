/*
 * Cuts article bytes into lines and header text as the reader shows them, dropping zero bytes and
 * text past its limits. Offsets refer to the article as passed in.
 */
#include "formats/article_lines.h"

namespace {
constexpr char kLineEnd = '\r';
constexpr std::size_t kKeptLines = 750;
constexpr std::size_t kKeptCharacters = 63;

ArticleLineSpan MakeLine(std::string_view bytes, std::size_t start, std::size_t end) {
  ArticleLineSpan line;
  line.start = start;
  line.bytes = end - start;
  // A zero byte counts in bytes but not in characters; characters goes on counting past the 63
  // that text keeps.
  for (std::size_t i = start; i < end; ++i) {
    if (bytes[i] == '\0') continue;
    ++line.characters;
    if (line.text.size() < kKeptCharacters) line.text += bytes[i];
  }
  return line;
}
}  // namespace

ArticleLines CutLikeTheReader(std::string_view bytes) {
  // The reader never reads a final line end; what comes before it is cut at
  // every line end, and an empty piece after the last of them is no line.
  std::string_view text = bytes;
  // Only one line end goes, and from the back, so offsets into text are also offsets into bytes.
  if (!text.empty() && text.back() == kLineEnd) text.remove_suffix(1);
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(kLineEnd, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(start, text.size());
      break;
    }
    pieces.emplace_back(start, end);
    start = end + 1;
  }
  // "a" with two line ends loses one above and splits into "a" and an empty piece, dropped here:
  // one line. An empty article keeps its single empty piece.
  if (pieces.size() > 1 && pieces.back().first == pieces.back().second) pieces.pop_back();

  ArticleLines result;
  result.lines_in_text = pieces.size();
  for (std::size_t n = 0; n < pieces.size() && n < kKeptLines; ++n) {
    result.lines.push_back(MakeLine(text, pieces[n].first, pieces[n].second));
  }
  // Index 750 is the 751st piece.
  if (pieces.size() > kKeptLines) result.dropped_from = pieces[kKeptLines].first;
  return result;
}

std::string HeaderText(std::string_view line_bytes) {
  std::size_t first = 0;
  while (first < line_bytes.size() && line_bytes[first] == ' ') ++first;
  std::string text;
  for (std::size_t i = first; i < line_bytes.size() && text.size() < kKeptCharacters; ++i) {
    if (line_bytes[i] != '\0') text += line_bytes[i];
  }
  return text;
}
