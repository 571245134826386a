/*
 * Runs the viewer for one article: loads it into the shared record, paints it, then loops, drawing
 * the scroll bar, reading a key and letting ActOnViewerKey move TopLine, until Esc.
 */
#include "program/viewer/article_viewer.h"

#include <string>

#include "program/newsfile/article_loading.h"
#include "pc/console.h"
#include "pc/dos_calls.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"
#include "program/viewer/article_keys.h"
#include "program/viewer/article_screen.h"
#include "program/viewer/scroll_bar.h"
#include "program/viewer/viewer_layout.h"

int16_t ViewerTopLine = 0;

Article ShownArticle;

namespace {
// The top row's first cell is written on every pass, whatever moved.
void PutFirstCell(const Article& article, int16_t TopLine) {
  // An empty line has no first character to take, so a space is written instead.
  const std::string_view line = article.BodyLines[static_cast<std::size_t>(TopLine)].View();
  PutText(kTextLeft, kTextTop, kTextFore, kTextBack, line.empty() ? std::string(" ") : std::string(1, line[0]));
}
}  // namespace

void ViewArticle(uint8_t section, uint8_t item, int16_t top_line) {
  Article& article = ShownArticle;
  LoadArticle(section, item, article);
  if (ShowsNothing(article)) return;
  DrawArticleScreen(article);
  int16_t TopLine = 1;
  const auto last_top_line = static_cast<int16_t>(article.LineCount - kPageStep);
  if (top_line > 1 && last_top_line > 1) {
    TopLine = top_line < last_top_line ? top_line : last_top_line;
    RedrawTextWindow(article, TopLine);
  }
  for (;;) {
    // Stored before the wait for a key, so a place asked for meanwhile matches the screen.
    ViewerTopLine = TopLine;
    FlushKeyboard();
    ConsoleWindow(1, 1, 80, 25);
    DrawScrollBar(TopLine, article.LineCount);
    // Must be set before the key is acted on: LineUp and LineDown scroll whatever window is
    // current.
    ConsoleWindow(kTextLeft, kTextTop, kTextRight, kTextBottom);
    PutFirstCell(article, TopLine);
    const uint8_t key = ReadExtendedKey();
    ActOnViewerKey(key, article, TopLine);
    if (key == KeyEsc) {
      ViewerTopLine = 0;
      return;
    }
  }
}
