/*
 * Paints an article on the text screen: DrawArticleScreen does it in full with frame and header,
 * RedrawTextWindow only the text rows after a move. Both take body lines through LineOrBlank,
 * which keeps the index within 1 to LineCount, and both leave the screen alone for an article that
 * shows nothing.
 */
#include "program/viewer/article_screen.h"

#include <string>

#include "pc/far_pointer.h"
#include "pc/pc_facts.h"
#include "program/resources/carried_art.h"
#include "program/resources/crunched_screen.h"
#include "program/screen/screen_writing.h"
#include "program/viewer/viewer_layout.h"

namespace {
constexpr FarPointer kColourScreenStart{kColourTextSegment, 0};

// Body line n, or an empty line past the article's last one.
std::string_view LineOrBlank(const Article& article, int n) {
  if (n < 1 || n > article.LineCount) return {};
  return article.BodyLines[static_cast<std::size_t>(n)].View();
}
}  // namespace

void DrawArticleScreen(const Article& article) {
  if (ShowsNothing(article)) return;
  // The frame goes first: painted later, it would cover the header and body text.
  UncrunchScreen(ArticleFrameScreen.data(), kColourScreenStart, static_cast<uint16_t>(ArticleFrameScreen.size()));
  PutText(kHeaderColumn, kTitleRow, kHeaderFore, kHeaderBack, article.TitleLine.View());
  PutText(kHeaderColumn, kSubjectRow, kHeaderFore, kHeaderBack, article.SubjectLine.View());
  PutText(kHeaderColumn, kAuthorRow, kHeaderFore, kHeaderBack, article.AuthorLine.View());
  for (int n = 1; n <= kWindowRows && n <= article.LineCount; ++n) {
    PutText(kTextLeft, static_cast<uint8_t>(kTextTop + n - 1), kTextFore, kTextBack, LineOrBlank(article, n));
  }
}

void RedrawTextWindow(const Article& article, int16_t TopLine) {
  if (ShowsNothing(article)) return;
  for (int n = TopLine; n < TopLine + kWindowRows; ++n) {
    std::string row(LineOrBlank(article, n));
    // The spaces wipe what a longer line left in the row: a line of 40 characters gets 23. The
    // count relies on lines of at most 63 characters.
    row += RepeatChar(static_cast<uint8_t>(kTextLineWidth - row.size()), ' ').View();
    PutText(kTextLeft, static_cast<uint8_t>(kTextTop + n - TopLine), kTextFore, kTextBack, row);
  }
}
