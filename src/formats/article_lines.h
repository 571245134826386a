#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An article cut into lines by the reader's rules, with where each line
// lies, so that a report can say what the reader cuts and where.
struct ArticleLineSpan {
  std::size_t start = 0;       // offset in the article of the line's first byte
  std::size_t bytes = 0;       // its bytes before the line end
  std::size_t characters = 0;  // of those, the ones that are not zero bytes
  std::string text;            // what the reader keeps: zero bytes dropped, the first 63 characters
};

struct ArticleLines {
  std::vector<ArticleLineSpan> lines;  // at most the 750 the reader keeps
  std::size_t lines_in_text = 0;       // before that limit
  std::size_t dropped_from = 0;        // offset in the article of line 751, when there is one
};

// The body lines of the unscrambled bytes the reader reads: a carriage
// return ends a line; a final line end is not read, so an empty line before
// it does not count; a last line without a line end keeps its characters.
ArticleLines CutLikeTheReader(std::string_view bytes);

// A header line as the reader's header shows it: the spaces before its first
// other byte dropped (a zero byte ends the dropping), then its zero bytes.
std::string HeaderText(std::string_view line_bytes);
