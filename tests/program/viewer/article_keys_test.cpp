/*
 * Checks what one key does to an article already open in the viewer: where the top line goes, how
 * much machine time passes and which screen cells change. The fixture builds an Article in memory,
 * calls ActOnViewerKey or a drawing function directly, then reads the text screen back. Rows 7 to
 * 23 hold 17 lines, so the furthest top line of a longer article is its line count less 16. Window
 * columns run from 9 to 72, but text fills only the first 63 of those 64.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pc/console.h"
#include "program/screen/keyboard_mouse.h"
#include "program/screen/screen_writing.h"
#include "support/fake_host.h"
#include "program/viewer/article_keys.h"
#include "program/viewer/article_screen.h"
#include "program/viewer/viewer_run.h"

namespace {
class ViewerKeys : public ::testing::Test {
 protected:
  // The console must be started before its window is set. The window must match the viewer's text
  // area, as single-line moves scroll within it and a different size would shift other cells.
  void SetUp() override {
    StartConsole();
    ConsoleWindow(9, 7, 72, 23);
  }
  // Lines count from 1, as top lines do, so slot 0 of BodyLines is left alone. Each call replaces
  // the article of the call before.
  void MakeArticle(uint16_t lines) {
    article = std::make_unique<Article>();
    for (uint16_t n = 1; n <= lines; ++n) article->BodyLines[n] = ArticleLine(NumberedLine(n));
    article->LineCount = lines;
  }
  // The top line after the key, and how long the key waited.
  std::pair<int16_t, uint64_t> Press(uint8_t key, int16_t top_line) {
    // The time is read from the machine's own clock, so the exact waits checked below do not
    // depend on how fast the test runs. ActOnViewerKey changes the local top_line, which is handed
    // back.
    const uint64_t before = test.machine.clock.NowUs();
    ActOnViewerKey(key, *article, top_line);
    return {top_line, test.machine.clock.NowUs() - before};
  }
  std::string WindowRow(int row) { return ScreenText(test.machine, 9, row, 64); }
  // The text may be at most 64 characters, as a longer one would make the unsigned subtraction
  // wrap round.
  static std::string Padded(const std::string& text) { return text + std::string(64 - text.size(), ' '); }
  // Marks the window, column 72 included, so that what a key leaves unwritten shows.
  static void MarkWindow() {
    for (uint8_t row = 7; row <= 23; ++row) PutText(9, row, 7, 0, std::string(64, '#'));
  }

  TestMachine test;
  std::unique_ptr<Article> article;
};

struct MoveCase {
  uint16_t line_count;
  int16_t from;
  uint8_t key;
  int16_t to;
};

// A page is 16 lines, so one line of the old window stays in view. With 40 lines the last top line
// is 40 - 16 = 24: PgDn from 1 gives 17, and from 17 it would give 33 but is held to 24. PgUp from
// 8 is held to 1 in the same way.
TEST_F(ViewerKeys, MoveTheWindowAsTheirConditionsSayWithoutWaiting) {
  const std::vector<MoveCase> cases = {
      // 40 lines: the page steps.
      {40, 1, KeyPgDn, 17}, {40, 17, KeyPgDn, 24}, {40, 24, KeyPgDn, 24}, {40, 24, KeyPgUp, 8},
      {40, 8, KeyPgUp, 1},  {40, 1, KeyPgUp, 1},
      // 100 lines.
      {100, 17, KeyPgUp, 1}, {100, 18, KeyPgUp, 2}, {100, 1, KeyPgDn, 17}, {100, 67, KeyPgDn, 83},
      {100, 68, KeyPgDn, 84}, {100, 1, KeyEnd, 84}, {100, 84, KeyEnd, 84}, {100, 84, KeyHome, 1},
      {100, 1, KeyHome, 1}, {100, 1, KeyUp, 1}, {100, 2, KeyUp, 1}, {100, 83, KeyDown, 84}, {100, 84, KeyDown, 84},
  };
  for (const MoveCase& c : cases) {
    MakeArticle(c.line_count);
    const auto [top_line, waited] = Press(c.key, c.from);
    EXPECT_EQ(top_line, c.to) << c.line_count << " lines, key " << int{c.key} << " from " << c.from;
    EXPECT_EQ(waited, 0u) << c.line_count << " lines, key " << int{c.key} << " from " << c.from;
  }
}

// At 17 lines the last top line is 17 - 16 = 1, so there is nowhere to move; shorter articles
// would give zero or less and must stay at 1 as well.
TEST_F(ViewerKeys, MoveNothingInArticlesOfSeventeenLinesOrFewer) {
  for (uint16_t lines : {1, 3, 11, 16, 17}) {
    MakeArticle(lines);
    for (uint8_t key : {KeyPgUp, KeyPgDn, KeyHome, KeyEnd, KeyUp, KeyDown}) {
      const auto [top_line, waited] = Press(key, 1);
      EXPECT_EQ(top_line, 1) << lines << " lines, key " << int{key};
      EXPECT_EQ(waited, 0u) << lines << " lines, key " << int{key};
    }
  }
}

TEST_F(ViewerKeys, EscTheMouseAndOtherKeysOnlyWaitTwentyMilliseconds) {
  MakeArticle(100);
  for (uint8_t key : {KeyEsc, KeyMouseUp, KeyMouseDown, KeyMouseLeft, KeyMouseRight, KeyRightButton, KeyLeftButton,
                      uint8_t{'a'}, uint8_t{'Q'}, KeyEnter, KeyF1, KeyLeft, KeyRight}) {
    const std::string before = WindowRow(7);
    const auto [top_line, waited] = Press(key, 17);
    EXPECT_EQ(top_line, 17) << "key " << int{key};
    EXPECT_EQ(waited, 20000u) << "key " << int{key};
    EXPECT_EQ(WindowRow(7), before) << "key " << int{key};
  }
}

TEST_F(ViewerKeys, PagesRewriteAllSeventeenRowsFilledToSixtyThreeColumns) {
  MakeArticle(40);
  article->BodyLines[20] = ArticleLine(std::string(63, 'w'));
  MarkWindow();
  Press(KeyPgDn, 1);
  for (int row = 7; row <= 23; ++row) {
    const int n = 17 + row - 7;
    const std::string line = n == 20 ? std::string(63, 'w') : NumberedLine(n);
    EXPECT_EQ(ScreenText(test.machine, 9, row, 63), line + std::string(63 - line.size(), ' ')) << "row " << row;
    EXPECT_EQ(ScreenChar(test.machine, 72, row), '#') << "column 72 is not written, row " << row;
  }
}

TEST_F(ViewerKeys, LinesScrollThroughTheConsoleAndOnlyTheNewLineIsWritten) {
  MakeArticle(100);
  RedrawTextWindow(*article, 1);
  int16_t top_line = Press(KeyDown, 1).first;
  EXPECT_EQ(top_line, 2);
  for (int row = 7; row <= 23; ++row) EXPECT_EQ(WindowRow(row), Padded(NumberedLine(row - 5))) << "row " << row;
  top_line = Press(KeyUp, top_line).first;
  EXPECT_EQ(top_line, 1);
  for (int row = 7; row <= 23; ++row) EXPECT_EQ(WindowRow(row), Padded(NumberedLine(row - 6))) << "row " << row;
  EXPECT_EQ(ScreenAttr(test.machine, 9, 7), 0x07);
}

// The window of an article shorter than it: its lines, then rows of blanks
// as wide as the lines, column 72 untouched.
TEST_F(ViewerKeys, RowsPastTheLastLineAreWrittenBlank) {
  MakeArticle(5);
  MarkWindow();
  RedrawTextWindow(*article, 1);
  for (int row = 7; row <= 23; ++row) {
    const std::string line = row <= 11 ? NumberedLine(row - 6) : std::string();
    EXPECT_EQ(WindowRow(row), line + std::string(63 - line.size(), ' ') + "#") << "row " << row;
  }
}

// An entry whose article the reader shows nothing for draws nothing.
TEST_F(ViewerKeys, AnArticleThatShowsNothingIsNotDrawn) {
  MakeArticle(5);
  article->SubjectLine = kNothingSubject;
  MarkWindow();
  // The whole 80 x 25 screen is compared, so a frame drawn outside the window would be caught as
  // well as a lost mark inside it.
  const std::string before = ScreenText(test.machine, 1, 1, 80 * 25);
  DrawArticleScreen(*article);
  RedrawTextWindow(*article, 1);
  EXPECT_EQ(ScreenText(test.machine, 1, 1, 80 * 25), before);
}
}  // namespace
