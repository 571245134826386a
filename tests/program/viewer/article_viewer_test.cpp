/*
 * Runs the whole article viewer on crafted issues, with a key script in place of a user. Each
 * ViewerRun loads its sections, View opens one article and lets the script drive it until it
 * returns, and the "snap" steps leave screens that are checked afterwards. Several calls of View
 * on one run go on through the same script and add to the same snaps. Expected thumb rows follow
 * 20 x top line / (lines - 16) + 3, with the quotient rounded, for articles of 17 lines or more.
 */
#include <gtest/gtest.h>

#include "pc/program_exit.h"
#include "program/viewer/article_viewer.h"
#include "program/viewer/viewer_run.h"

namespace {
// The text under test is item 1 of section 1; section 2 holds a plain article of 20 lines.
std::vector<CraftedSection> IssueOf(const std::string& text) {
  return {{"\\One", {{"Article", text}}}, {"\\Two", {{"Other", NumberedArticle(20)}}}};
}

// The lines of a NumberedArticle of `count` lines.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back(NumberedLine(n));
  return lines;
}

void ExpectView(const ScreenSnap& snap, int lines, const ExpectedView& e) { ExpectWindow(snap, Numbered(lines), e); }

TEST(ViewArticle, PagesAndScrollsWithTheRightLinesBarAndArrows) {
  ViewerRun run(IssueOf(NumberedArticle(100)), "snap PgDn snap Down snap Up snap End snap Home snap Esc");
  run.View(1, 1);
  const std::vector<ExpectedView> steps = {
      {1, 3, ' ', 25}, {17, 7, 24, 25}, {18, 7, 24, 25}, {17, 7, 24, 25}, {84, 23, 24, ' '}, {1, 3, ' ', 25},
  };
  ASSERT_EQ(run.snaps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) ExpectView(run.snaps[i], 100, steps[i]);
}

// A reader sent to a line (a link, a kept place) sees it at the top, or
// the article's last page where the line is on it.
TEST(ViewArticle, OpensAtTheLineAskedHeldWithinTheArticle) {
  struct Case {
    int lines;
    int16_t asked;
    ExpectedView view;
  };
  const Case cases[] = {
      {100, 40, {40, 13, 24, 25}}, {100, 84, {84, 23, 24, ' '}}, {100, 95, {84, 23, 24, ' '}},
      {100, 0, {1, 3, ' ', 25}},   {11, 5, {1, 3, ' ', ' '}},    {17, 2, {1, 23, ' ', ' '}},
  };
  for (const Case& c : cases) {
    ViewerRun run(IssueOf(NumberedArticle(c.lines)), "snap Esc");
    run.View(1, 1, c.asked);
    ASSERT_EQ(run.snaps.size(), 1u);
    SCOPED_TRACE(std::to_string(c.lines) + " lines, line " + std::to_string(c.asked) + " asked");
    ExpectView(run.snaps[0], c.lines, c.view);
  }
}

TEST(ViewArticle, DrawsTheFrameAndTheHeaderInWhiteOnBlack) {
  ViewerRun run(IssueOf(CrLines({"  The title", "The subject", "   The author", "body"})), "snap Esc");
  run.View(1, 1);
  ASSERT_EQ(run.snaps.size(), 1u);
  const ScreenSnap& snap = run.snaps[0];
  // The header drops the leading spaces of its three fields. The blank at the end of each expected
  // text shows that the field stops there.
  EXPECT_EQ(snap.Text(19, 3, 10), "The title ");
  EXPECT_EQ(snap.Text(19, 4, 12), "The subject ");
  EXPECT_EQ(snap.Text(19, 5, 11), "The author ");
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(snap.Attr(19, row), 0x0F) << "row " << row;
  EXPECT_EQ(snap.Text(11, 3, 5), "Title");  // the frame's own labels
  EXPECT_EQ(snap.Text(9, 4, 7), "Subject");
  EXPECT_EQ(snap.Text(10, 5, 6), "Author");
  EXPECT_EQ(snap.Text(9, 7, 14), "  The title   ");  // the body keeps the leading spaces
  EXPECT_EQ(snap.Attr(9, 7), 0x07);
}

TEST(ViewArticle, ShortArticlesShowBlankRowsNoArrowsAndTheThumbAtTheTop) {
  ViewerRun run(IssueOf(NumberedArticle(11)), "snap PgDn End Down PgUp Home Up snap Esc");
  run.View(1, 1);
  ASSERT_EQ(run.snaps.size(), 2u);
  for (const ScreenSnap& snap : run.snaps) ExpectView(snap, 11, {1, 3, ' ', ' '});
  // The six keys between the snaps must leave every character of the screen as it was, outside the
  // text window too.
  EXPECT_EQ(run.snaps[0].chars, run.snaps[1].chars);
}

// With 17 lines the only top line is 1, and 20 x 1 / 1 + 3 = 23 puts the thumb in the bottom row.
TEST(ViewArticle, SeventeenLinesShowNoArrowsAndTheThumbAtTheBottom) {
  ViewerRun run(IssueOf(NumberedArticle(17)), "snap PgDn End Down snap Esc");
  run.View(1, 1);
  ASSERT_EQ(run.snaps.size(), 2u);
  for (const ScreenSnap& snap : run.snaps) ExpectView(snap, 17, {1, 23, ' ', ' '});
}

TEST(ViewArticle, AHeldKeyScrollsOneLinePerPass) {
  // The four Downs joined by commas count as one pass, so the top line goes from 1 to 2 and not to
  // 5.
  ViewerRun run(IssueOf(NumberedArticle(100)), "Down,Down,Down,Down snap Esc");
  run.View(1, 1);
  ASSERT_EQ(run.snaps.size(), 1u);
  ExpectView(run.snaps[0], 100, {2, 3, 24, 25});
}

TEST(ViewArticle, EscLeavesTheArticleOnTheScreenAndTheTextWindowSet) {
  ViewerRun run(IssueOf(NumberedArticle(30)), "Esc");
  run.View(1, 1);
  EXPECT_EQ(ScreenText(run.issue.test.machine, 19, 3, 5), "Title");
  EXPECT_EQ(ScreenText(run.issue.test.machine, 9, 23, 7), "line 17");
  const ConsoleState& console = run.issue.test.machine.console;
  // The console keeps its window counted from 0, so these are columns 9 to 72 and rows 7 to 23 of
  // the screen.
  EXPECT_EQ(console.window_left, 8);
  EXPECT_EQ(console.window_top, 6);
  EXPECT_EQ(console.window_right, 71);
  EXPECT_EQ(console.window_bottom, 22);
}

TEST(ViewArticle, ReturnsAtOnceForItemZeroAndTheSubjectNothing) {
  // An empty script: a wait for a key would end the run.
  ViewerRun run({{"\\One", {{"Shown", NumberedArticle(20)}, {"Hidden", CrLines({"T", "Nothing", "A", "x"})}}},
                 {"\\Two", {}}},
                "");
  (*run.issue.test.machine.memory)[0xB8000] = '#';
  EXPECT_NO_THROW(run.View(1, 0));
  EXPECT_NO_THROW(run.View(2, 0));
  EXPECT_NO_THROW(run.View(1, 2));
  EXPECT_EQ(ScreenChar(run.issue.test.machine, 1, 1), '#') << "nothing is drawn";
}

TEST(ViewArticle, GalleryEntriesShowTheirPictureAndReturnAfterTheKey) {
  std::vector<CraftedSection> sections;
  // Four ordinary sections go first, so the gallery is section 5.
  for (const char* name : {"\\A", "\\B", "\\C", "\\D"}) sections.push_back({name, {{"Item", NumberedArticle(20)}}});
  sections.push_back({"\\Gallery", {{"Title picture", CrLines({"Caption", "Subject", "A"})}}});
  ViewerRun run(sections, "snap Space");
  EXPECT_NO_THROW(run.View(5, 1));
  ASSERT_EQ(run.snaps.size(), 1u);
  // The snap is taken while the picture waits for its key, in graphics mode 13h; by the time View
  // returns, the machine is back in text mode 3.
  EXPECT_EQ(run.snaps[0].mode, 0x13);
  EXPECT_EQ(run.issue.test.machine.video.mode, 0x03);
  EXPECT_EQ(ScreenText(run.issue.test.machine, 11, 3, 5), "     ") << "no frame after a picture";
}

TEST(ViewArticle, ATitleOf63CharactersRunsIntoTheNextRow) {
  std::string title;
  for (int i = 0; i < 63; ++i) title += static_cast<char>('A' + i % 26);
  ViewerRun run(IssueOf(CrLines({title, "S", "A"})), "snap Esc");
  run.View(1, 1);
  ASSERT_EQ(run.snaps.size(), 1u);
  // Columns 19 to 80, but for column 79, where each pass paints the scroll bar.
  EXPECT_EQ(run.snaps[0].Text(19, 3, 60), title.substr(0, 60));
  // The title starts at column 19, so its character at index 60 falls under the scroll bar in
  // column 79. Index 61 stands in column 80 and index 62 wraps to column 1 of row 4.
  EXPECT_EQ(run.snaps[0].Char(79, 3), 222);
  EXPECT_EQ(run.snaps[0].Char(80, 3), static_cast<uint8_t>(title[61]));
  EXPECT_EQ(run.snaps[0].Char(1, 4), static_cast<uint8_t>(title[62]));
}

TEST(ViewArticle, AnArticleOf2000LinesScrollsToItsLine750AndTheReaderGoesOn) {
  ViewerRun run(IssueOf(NumberedArticle(2000)), "End snap Esc snap Esc");
  run.View(1, 1);
  run.View(2, 1);
  ASSERT_EQ(run.snaps.size(), 2u);
  ExpectView(run.snaps[0], 750, {734, 23, 24, ' '});
  ExpectView(run.snaps[1], 20, {1, 8, ' ', 25});  // 20 x 1 / 4 + 3
}
TEST(ViewArticle, BadArticlesShowWithinTheirLinesAndTheReaderGoesOn) {
  const std::string flat(5000, 'x');
  // The third field overrides the length in the index and the fourth the offset. The text of 3000
  // lines takes 28893 bytes, so lengths of 32768 and 65535 run past its end; the offset 0x00FFFFFF
  // is the largest that three bytes hold and lies far beyond this small file. The last text has no
  // carriage return at all.
  const std::vector<CraftedItem> bad = {
      {"len0", NumberedArticle(20), 0},
      {"len1", NumberedArticle(20), 1},
      {"len32768", NumberedArticle(3000), 32768},
      {"len65535", NumberedArticle(3000), 65535},
      {"far", NumberedArticle(20), std::nullopt, 0x00FFFFFF},
      {"wide", CrLines({std::string(1000, 'a'), std::string(1000, 'b'), "c"})},
      {"flat", flat},
  };
  std::string script;
  // Each article takes one snap, so snaps[i] belongs to item i + 1 and the final snap to the good
  // article.
  for (std::size_t i = 0; i < bad.size(); ++i) script += "End snap PgUp Esc ";
  ViewerRun run({{"\\Bad", bad}, {"\\Good", {{"Good", NumberedArticle(20)}}}}, script + "snap Esc");
  for (std::size_t item = 1; item <= bad.size(); ++item) run.View(1, static_cast<uint8_t>(item));
  run.View(2, 1);
  ASSERT_EQ(run.snaps.size(), bad.size() + 1);
  // Blank rows below the last line: nothing of another article shows.
  for (int row = 8; row <= 23; ++row) EXPECT_EQ(run.snaps[0].Text(9, row, 64), std::string(64, ' ')) << row;
  // A length of 1 leaves just the first letter of "Title".
  EXPECT_EQ(run.snaps[1].Text(9, 7, 2), "T ");
  // Lines of 1000 and 5000 characters are both cut at 63, which leaves column 72 blank.
  EXPECT_EQ(run.snaps[5].Text(9, 7, 64), std::string(63, 'a') + " ");
  EXPECT_EQ(run.snaps[6].Text(9, 7, 64), std::string(63, 'x') + " ");
  ExpectView(run.snaps.back(), 20, {1, 8, ' ', 25});
}
}  // namespace
