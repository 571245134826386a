#include "program/newsfile/article_loading.h"

#include <algorithm>
#include <span>

#include "program/newsfile/issue_tables.h"
#include "pc/dos_calls.h"
#include "program/resources/carried_art.h"
#include "program/resources/picture.h"

namespace {
// The 1-based position in ArticleBuffer of the next article byte.
int32_t ReadPos = 1;
constexpr uint8_t kLineEnd = 13;

// How many bytes of the article ArticleBuffer really holds, and where the
// line cutting ends: one past them when the article's last byte is not a
// line end, so that its last character is read and not lost.
int32_t ArticleBytes = 0;
int32_t ArticleEnd = 0;

bool InIndexTables(uint8_t section, uint8_t item) {
  return section >= 1 && section <= kIndexSections && item >= 1 && item <= kIndexItems;
}

// Reads the article's bytes into ArticleBuffer and gives how many came:
// never more than the buffer holds, fewer when the file ends first.
std::size_t ReadArticleBytes(uint8_t section, uint8_t item) {
  const std::size_t wanted =
      std::min<std::size_t>(static_cast<uint16_t>(ArticleLength[section][item]), kArticleBufferBytes);
  const uint16_t count_read =
      ReadFileBlock(kDataFileName, ArticleOffset[section][item], std::span(ArticleBuffer).first(wanted));
  return std::min<std::size_t>(count_read, wanted);
}

void ShowGalleryPicture(uint8_t item, Article& article) {
  if (item == 1) ShowPicture(TitlePicture);
  if (item == 2) ShowPicture(SecondPicture);
  article.SubjectLine = kNothingSubject;
}

// The byte at ReadPos, unscrambled; ReadPos moves on by one.
uint8_t NextArticleByte() {
  const int32_t at = ReadPos++;
  if (at < 1 || at > ArticleBytes) return kLineEnd;
  return ArticleBuffer[static_cast<std::size_t>(at - 1)] ^ ScrambleMask;
}

// One line from ReadPos on; `skip` drops the spaces before its first character.
ArticleLine ReadArticleLine(bool skip) {
  ArticleLine line;
  if (ReadPos > ArticleEnd) return line;
  uint8_t c = 0;
  do {
    c = NextArticleByte();
    if (skip) {
      if (c == ' ') {
        c = 0;
      } else {
        skip = false;
      }
    }
    if (c != kLineEnd && c != 0) line.Append(static_cast<char>(c));
  } while (ReadPos < ArticleEnd && c != kLineEnd);
  return line;
}
}  // namespace

void CutArticle(std::size_t byte_count, Article& article) {
  ArticleBytes = static_cast<int32_t>(std::min(byte_count, kArticleBufferBytes));
  ArticleEnd = ArticleBytes;
  if (ArticleBytes == 0 || (ArticleBuffer[static_cast<std::size_t>(ArticleBytes - 1)] ^ ScrambleMask) != kLineEnd) {
    ++ArticleEnd;
  }
  ReadPos = 1;
  article.TitleLine = ReadArticleLine(true);
  article.SubjectLine = ReadArticleLine(true);
  article.AuthorLine = ReadArticleLine(true);
  ReadPos = 1;
  article.LineCount = 0;
  do {
    ++article.LineCount;
    article.BodyLines[article.LineCount] = ReadArticleLine(false);
  } while (ReadPos < ArticleEnd && article.LineCount < kMaxBodyLines);
}

void LoadArticle(uint8_t section, uint8_t item, Article& article) {
  if (!InIndexTables(section, item)) {
    article.TitleLine = ArticleLine();
    article.SubjectLine = kNothingSubject;
    article.AuthorLine = ArticleLine();
    article.LineCount = 0;
    return;
  }
  CutArticle(ReadArticleBytes(section, item), article);
  if (section == kGallerySection) ShowGalleryPicture(item, article);
}

bool ShowsNothing(const Article& article) { return article.SubjectLine == kNothingSubject; }
