#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/bounded_string.h"

constexpr std::size_t kArticleLineLength = 63;
constexpr std::size_t kMaxBodyLines = 750;
using ArticleLine = BoundedString<kArticleLineLength>;

// One loaded article: the three header lines without their leading spaces,
// and the body from the article's first line on, leading spaces kept.
// BodyLines past LineCount keep whatever they held before.
struct Article {
  ArticleLine TitleLine;
  ArticleLine SubjectLine;
  ArticleLine AuthorLine;
  OneBasedArray<ArticleLine, kMaxBodyLines> BodyLines;
  uint16_t LineCount = 0;
};

// The subject that marks an article the viewer does not show.
constexpr std::string_view kNothingSubject = "Nothing";
// The section whose entries show the pictures: item 1 the title picture,
// item 2 the second one.
constexpr uint8_t kGallerySection = 5;

// Reads the article of a section and item from the data file and cuts it
// into lines; for the gallery section it shows the picture first. A section
// or item outside the index's tables (the menu gives item 0 for a section
// without items) reads nothing and marks the article "Nothing".
void LoadArticle(uint8_t section, uint8_t item, Article& article);
// Cuts the first `byte_count` bytes of ArticleBuffer into the article's lines.
void CutArticle(std::size_t byte_count, Article& article);
bool ShowsNothing(const Article& article);
