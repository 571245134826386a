/*
 * Turns one key code into a move of the article's text window. A table pairs keys with functions
 * that change the caller's TopLine and repaint: page and end moves rewrite the whole window, line
 * moves scroll it and write one row. TopLine is the 1-based body line shown in the top row, and a
 * move that would leave it unchanged paints nothing.
 */
#include "program/viewer/article_keys.h"

#include <array>

#include "pc/console.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"
#include "program/viewer/article_screen.h"
#include "program/viewer/viewer_layout.h"

namespace {
constexpr uint32_t kOtherKeyDelayMs = 20;

// The comparisons are the reader's signed 16-bit ones: for an article of 16
// lines or fewer the last top line is 0 or less, and nothing moves.
int16_t LastTopLine(const Article& article) { return static_cast<int16_t>(article.LineCount - kPageStep); }

void PageUp(const Article& article, int16_t& TopLine) {
  if (TopLine > kPageStep) {
    TopLine = static_cast<int16_t>(TopLine - kPageStep);
    RedrawTextWindow(article, TopLine);
  } else if (TopLine > 1) {
    TopLine = 1;
    RedrawTextWindow(article, TopLine);
  }
}

void PageDown(const Article& article, int16_t& TopLine) {
  // With 50 lines the last top line is 34: from 17 a full step gives 33, but from 20 it would give
  // 36, so the branch below stops at 34.
  if (TopLine < static_cast<int16_t>(article.LineCount - 2 * kPageStep)) {
    TopLine = static_cast<int16_t>(TopLine + kPageStep);
    RedrawTextWindow(article, TopLine);
  } else if (TopLine < LastTopLine(article)) {
    TopLine = LastTopLine(article);
    RedrawTextWindow(article, TopLine);
  }
}

void ToFirstLine(const Article& article, int16_t& TopLine) {
  if (TopLine > 1) {
    TopLine = 1;
    RedrawTextWindow(article, TopLine);
  }
}

void ToLastLine(const Article& article, int16_t& TopLine) {
  if (TopLine < LastTopLine(article)) {
    TopLine = LastTopLine(article);
    RedrawTextWindow(article, TopLine);
  }
}

// The console window is the text window: its rows move, and only the line
// that comes into view is written.
void LineUp(const Article& article, int16_t& TopLine) {
  if (TopLine > 1) {
    --TopLine;
    // Goto counts from the corner of the console window, PutText from the corner of the screen, so
    // both mean the top text row.
    ConsoleGoto(1, 1);
    ConsoleInsertLine();
    PutText(kTextLeft, kTextTop, kTextFore, kTextBack, article.BodyLines[static_cast<std::size_t>(TopLine)].View());
  }
}

void LineDown(const Article& article, int16_t& TopLine) {
  if (TopLine < LastTopLine(article)) {
    ++TopLine;
    ConsoleGoto(1, 1);
    ConsoleDeleteLine();
    // The bottom row shows line TopLine + 16, which is at most LineCount because TopLine stops at
    // LineCount - 16.
    PutText(kTextLeft, kTextBottom, kTextFore, kTextBack,
            article.BodyLines[static_cast<std::size_t>(TopLine + kPageStep)].View());
  }
}

struct ViewerKey {
  uint8_t key;
  void (*act)(const Article&, int16_t&);
};
constexpr auto kViewerKeys = std::to_array<ViewerKey>({
    {KeyPgUp, PageUp},
    {KeyPgDn, PageDown},
    {KeyHome, ToFirstLine},
    {KeyEnd, ToLastLine},
    {KeyUp, LineUp},
    {KeyDown, LineDown},
});
}  // namespace

void ActOnViewerKey(uint8_t key, const Article& article, int16_t& TopLine) {
  for (const ViewerKey& entry : kViewerKeys) {
    if (entry.key == key) {
      entry.act(article, TopLine);
      return;
    }
  }
  ConsoleDelay(kOtherKeyDelayMs);
}
