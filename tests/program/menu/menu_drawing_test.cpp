/*
 * Tests how the menu's bar and boxes are drawn and taken away again, cell by cell on the text
 * screen. The order of calls matters: Prepare parses the definition and saves the screen,
 * DrawMenuBar lays out the bar, DropSubMenu places a box from that layout, CloseSubMenu puts back
 * what lay under the box, and FreeMenuScreen gives up the saved copy. The screen starts filled
 * with a pattern, so a cell that shows it was left alone or put back. Columns and rows count from
 * 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "program/menu/menu_bar.h"
#include "program/menu/menu_box.h"
#include "program/menu/menu_call.h"
#include "program/menu/menu_definition.h"
#include "program/menu/menu_settings.h"
#include "program/menu/menu_test_support.h"
#include "pc/console.h"
#include "pc/heap.h"
#include "pc/program_exit.h"
#include "program/screen/screen_writing.h"

namespace {
// Line characters by their code page 437 codes; the double ones below are expected where a test
// sets Style to 2.
constexpr uint8_t kSingleTopLeft = 218, kSingleTopRight = 191, kSingleBottomLeft = 192,
                  kSingleBottomRight = 217, kSingleHorizontal = 196, kSingleVertical = 179;
constexpr uint8_t kDoubleBottomRight = 188, kDoubleHorizontal = 205;
constexpr uint8_t kWhiteOnBlack = 0x0F, kGreyOnBlack = 0x07, kDarkGreyOnBlack = 0x08;

// A call as PullDownMenu has it after its entry, before any drawing.
class MenuDrawingTest : public MenuTest {
 protected:
  MenuDrawingTest() { Start(); }
  // Style must be set before this call, as the frame characters are picked here, while LeftCol is
  // read later by DrawMenuBar. The screen is saved before the bar is drawn, so the copy shows what
  // lies under the menu. Each call saves a screen, which is why the tests that loop end a turn
  // with FreeMenuScreen.
  void Prepare(const MenuDefinition& definition, uint8_t main) {
    main_pick = main;
    call.FrameChars = ChooseMenuFrameChars(MenuSettings.Style);
    ParseMenuDefinition(definition, call.Parsed);
    SaveMenuScreen(call);
    // Gives the slots a valid last item, so a box opens on item 1 unless the test says otherwise.
    for (MainPickEntry& entry : call.Parsed.Slots.Items) entry.LastItem = 1;
  }
  // A text attribute has the background in the high four bits and the foreground in the low four:
  // Attr(15, 1) is 0x1F.
  uint8_t Attr(uint8_t fg, uint8_t bg) const { return static_cast<uint8_t>(bg << 4 | fg); }
  uint8_t FrameAttr() const { return Attr(MenuSettings.FrameFore, MenuSettings.NormalBack); }

  uint8_t main_pick = 1, sub_pick = 1;
  // call refers to the two picks instead of copying them: Prepare chooses the title by setting
  // main_pick, and DropSubMenu's choice of item is read from sub_pick.
  MenuCall call{main_pick, sub_pick};
};

// One backslash opens a title, the strings after it are its items, and two backslashes end the
// definition. Title 1 has the items One and Two, title 2 only x. The capital is the hot letter, in
// efGhij the third.
const MenuDefinition kFourAndSix =
    MakeDefinition({"\\Abcd", "One", "Two", "\\efGhij", "x", "\\\\"});

// The titles have a gap of 2 before, between and after them, so the width is 4 + 6 + 3 * 2 + 1 =
// 17. That is the distance between the frame's edges, not the number of columns: from column 1 the
// bar ends at 1 + 17 = 18. Title 1 starts at 1 + 1 + 2 = 4, title 2 at 4 + 4 + 2 = 10.
TEST_F(MenuDrawingTest, BarOfTitlesFourAndSixIsSeventeenWideWithTitlesAtFourAndTen) {
  Prepare(kFourAndSix, 1);
  DrawMenuBar(call);
  EXPECT_EQ(call.BarWidth, 17);
  EXPECT_EQ(call.BarRight, 18);
  EXPECT_EQ(TitleColumn(call, 1), 4);
  EXPECT_EQ(TitleColumn(call, 2), 10);
  const MenuSettingsRecord& s = MenuSettings;
  // Highlighted pick 1, pick 2 in the normal colour with its hot letter G.
  EXPECT_EQ(ScreenText(machine(), 4, 2, 4), "Abcd");
  EXPECT_EQ(ScreenAttr(machine(), 4, 2), Attr(s.HiFore, s.BarHiBack));
  EXPECT_EQ(ScreenAttr(machine(), 7, 2), Attr(s.HiFore, s.BarHiBack));
  EXPECT_EQ(ScreenText(machine(), 10, 2, 6), "efGhij");
  EXPECT_EQ(ScreenAttr(machine(), 10, 2), Attr(s.NormalFore, s.NormalBack));
  EXPECT_EQ(ScreenAttr(machine(), 12, 2), Attr(s.HotFore, s.NormalBack));
  // The gaps keep the bar's fill, and the frame spans columns 1-18, rows 1-3.
  for (int column : {2, 3, 8, 9, 16, 17}) {
    EXPECT_EQ(ScreenChar(machine(), column, 2), ' ') << column;
    EXPECT_EQ(ScreenAttr(machine(), column, 2), FrameAttr()) << column;
  }
  EXPECT_EQ(ScreenChar(machine(), 18, 1), kSingleTopRight);
  EXPECT_EQ(ScreenChar(machine(), 18, 2), kSingleVertical);
  EXPECT_EQ(ScreenChar(machine(), 1, 3), kSingleBottomLeft);
  EXPECT_EQ(ScreenChar(machine(), 18, 3), kSingleBottomRight);
  EXPECT_EQ(ScreenAttr(machine(), 18, 3), FrameAttr());
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(CellIsPattern(machine(), 19, row)) << row;
  for (int column = 1; column <= 19; ++column) EXPECT_TRUE(CellIsPattern(machine(), column, 4));
  // The cursor stands on the highlighted title, drawn last.
  EXPECT_EQ(machine().video.cursor_col, 3);
  // The video state counts from 0 and the screen helpers from 1, so column 4 of row 2 is (3, 1)
  // here.
  EXPECT_EQ(machine().video.cursor_row, 1);
}

TEST_F(MenuDrawingTest, BarEndingAtColumn80IsAcceptedAnd81IsMenuError7) {
  // 29 + 29 + 12 letters, four gaps of 2 and 1 more make 79, which from column 1 ends at 80.
  const MenuDefinition wide =
      MakeDefinition({"\\" + std::string(29, 'a'), "\\" + std::string(29, 'b'),
                      "\\" + std::string(12, 'c'), "\\\\"});
  Prepare(wide, 1);
  DrawMenuBar(call);
  EXPECT_EQ(call.BarRight, 80);
  EXPECT_EQ(ScreenChar(machine(), 80, 1), kSingleTopRight);

  MenuSettings.LeftCol = 2;
  ConsoleClear();
  FillScreenPattern(machine());
  try {
    // The error leaves as a ProgramExit exception, so a plain return is the failure. BarRight is
    // already 81 by then: the layout is worked out before the width is refused.
    DrawMenuBar(call);
    ADD_FAILURE() << "a bar to column 81 was drawn";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
    EXPECT_EQ(call.BarRight, 81);
    EXPECT_EQ(ScreenText(machine(), 1, 2, 39), MenuErrorMessage(kMenuErrorBarTooWide));
    EXPECT_TRUE(CellIsPattern(machine(), 5, 3));  // nothing of the bar was drawn
  }
}

// The highlight takes columns 1 to 4 of row 1 and column 1 of row 2, whatever LeftCol and TopRow
// say. The bar's own corner at (10, 6) keeps the frame's colour.
TEST_F(MenuDrawingTest, BarCornerHighlightStaysAtTheScreenCornerWhereverTheBarIs) {
  MenuSettings.LeftCol = 10;
  MenuSettings.TopRow = 6;
  Prepare(kFourAndSix, 2);
  DrawMenuBar(call);
  EXPECT_EQ(call.BarRight, 27);
  EXPECT_EQ(ScreenText(machine(), 13, 7, 4), "Abcd");
  EXPECT_EQ(ScreenText(machine(), 19, 7, 6), "efGhij");
  EXPECT_EQ(ScreenChar(machine(), 10, 6), kSingleTopLeft);
  EXPECT_EQ(ScreenAttr(machine(), 10, 6), FrameAttr());
  struct Cell {
    int column, row;
    uint8_t ch, attr;
  };
  for (const Cell c :
       {Cell{1, 1, kSingleTopLeft, kWhiteOnBlack}, Cell{2, 1, kSingleHorizontal, kWhiteOnBlack},
        Cell{3, 1, kSingleHorizontal, kGreyOnBlack}, Cell{4, 1, kSingleHorizontal, kGreyOnBlack},
        Cell{1, 2, kSingleVertical, kGreyOnBlack}}) {
    EXPECT_EQ(ScreenChar(machine(), c.column, c.row), c.ch) << c.column << "," << c.row;
    EXPECT_EQ(ScreenAttr(machine(), c.column, c.row), c.attr) << c.column << "," << c.row;
  }
  EXPECT_TRUE(CellIsPattern(machine(), 5, 1));
  EXPECT_TRUE(CellIsPattern(machine(), 2, 2));
}

// Pick 1's box starts at LeftCol + 1, pick 2's at 3 left of its title: with LeftCol 5 the title is
// at 14 and the box at 11.
TEST_F(MenuDrawingTest, BoxOfPickOneStartsRightOfTheBarEdgeAndPickTwoThreeLeftOfItsTitle) {
  struct Case {
    uint8_t left_col, main;
    int box_left;
  };
  for (const Case c : {Case{1, 1, 2}, Case{1, 2, 7}, Case{5, 1, 6}, Case{5, 2, 11}}) {
    MenuSettings.LeftCol = c.left_col;
    Prepare(kFourAndSix, c.main);
    DrawMenuBar(call);
    DropSubMenu(call);
    EXPECT_EQ(call.BoxLeft, c.box_left) << int{c.left_col} << "/" << int{c.main};
    EXPECT_EQ(call.BoxLeft, c.main == 1 ? c.left_col + 1 : TitleColumn(call, 2) - 3);
    EXPECT_EQ(call.BoxTop, 4);
    EXPECT_EQ(ScreenChar(machine(), c.box_left + 1, 4), kSingleHorizontal);
    FreeMenuScreen(call);
  }
}

// The longest item sets the width: 12 letters, 2 mark cells and 2 frame cells are 16, columns 2 to
// 17. Three items and two frame lines make rows 4 to 8.
TEST_F(MenuDrawingTest, BoxOfItemsFiveTwelveAndNineIsSixteenWideAndFiveHigh) {
  Prepare(MakeDefinition({"\\Abcd", "Fives", "Twelve chars", "Nine char", "\\Next", "\\\\"}), 1);
  DrawMenuBar(call);
  DropSubMenu(call);
  EXPECT_TRUE(call.PulledDown);
  EXPECT_EQ(call.BoxRight - call.BoxLeft + 1, 16);
  EXPECT_EQ(call.BoxBottom - call.BoxTop + 1, 5);
  EXPECT_EQ(ScreenChar(machine(), 17, 4), kSingleTopRight);
  EXPECT_EQ(ScreenChar(machine(), 2, 8), kSingleBottomLeft);
  EXPECT_EQ(ScreenChar(machine(), 17, 8), kSingleBottomRight);
  EXPECT_EQ(ScreenAttr(machine(), 17, 8), FrameAttr());
  for (int row = 4; row <= 8; ++row) EXPECT_TRUE(CellIsPattern(machine(), 18, row)) << row;
  for (int column = 1; column <= 18; ++column) EXPECT_TRUE(CellIsPattern(machine(), column, 9));
  // Item 1 highlighted between the marks, the others with their hot letters;
  // lines are as long as their item and two cells, the box's fill beyond.
  const MenuSettingsRecord& s = MenuSettings;
  EXPECT_EQ(ScreenText(machine(), 3, 5, 7), " Fives ");
  EXPECT_EQ(ScreenAttr(machine(), 3, 5), Attr(s.HiFore, s.ListHiBack));
  EXPECT_EQ(ScreenAttr(machine(), 4, 5), Attr(s.HiFore, s.ListHiBack));
  EXPECT_EQ(ScreenAttr(machine(), 9, 5), Attr(s.HiFore, s.ListHiBack));
  EXPECT_EQ(ScreenAttr(machine(), 10, 5), FrameAttr());
  EXPECT_EQ(ScreenText(machine(), 3, 6, 14), " Twelve chars ");
  EXPECT_EQ(ScreenAttr(machine(), 4, 6), Attr(s.HotFore, s.NormalBack));
  EXPECT_EQ(ScreenAttr(machine(), 5, 6), Attr(s.NormalFore, s.NormalBack));
  EXPECT_EQ(ScreenAttr(machine(), 4, 7), Attr(s.HotFore, s.NormalBack));
  EXPECT_EQ(machine().video.cursor_col, 2);  // (3, 5), the highlighted line's start
  EXPECT_EQ(machine().video.cursor_row, 4);
}

TEST_F(MenuDrawingTest, HighlightedItemHasTheMarksAndNoHotColour) {
  MenuSettings.LeftMark = 16;
  MenuSettings.RightMark = 17;
  Prepare(MakeDefinition({"\\Abcd", "one", "tWo", "\\Next", "\\\\"}), 1);
  // Makes item 2 the one last picked, so the box opens on it and sets sub_pick to 2; its line is
  // row 4 + 2 = 6.
  call.Parsed.Slots[1].LastItem = 2;
  DrawMenuBar(call);
  DropSubMenu(call);
  EXPECT_EQ(sub_pick, 2);
  EXPECT_EQ(ScreenText(machine(), 3, 6, 5), "\x10tWo\x11");
  // Column 5 has the hot letter W and column 4 a plain t; equal attributes mean the highlight
  // wins.
  EXPECT_EQ(ScreenAttr(machine(), 5, 6), ScreenAttr(machine(), 4, 6));
  DrawSubPick(call, 2, false);
  EXPECT_EQ(ScreenText(machine(), 3, 6, 5), " tWo ");
  EXPECT_EQ(ScreenAttr(machine(), 5, 6), Attr(MenuSettings.HotFore, MenuSettings.NormalBack));
  EXPECT_EQ(ScreenAttr(machine(), 4, 6), Attr(MenuSettings.NormalFore, MenuSettings.NormalBack));
}

TEST_F(MenuDrawingTest, LastItemOutOfRangeOpensOnItemOne) {
  for (const uint8_t last : {uint8_t{0}, uint8_t{3}, uint8_t{200}}) {
    Prepare(MakeDefinition({"\\Abcd", "one", "two", "\\Next", "\\\\"}), 1);
    call.Parsed.Slots[1].LastItem = last;
    DrawMenuBar(call);
    DropSubMenu(call);
    EXPECT_EQ(sub_pick, 1) << int{last};
    FreeMenuScreen(call);
  }
}

TEST_F(MenuDrawingTest, MainPickWithoutItemsOpensNothing) {
  Prepare(kFourAndSix, 1);
  ParseMenuDefinition(MakeDefinition({"\\Abcd", "\\Efgh", "\\\\"}), call.Parsed);
  DrawMenuBar(call);
  const std::vector<uint8_t> before = TextScreenBytes(machine());
  // 7 is no item of this menu; finding it afterwards shows that DropSubMenu left sub_pick alone.
  sub_pick = 7;
  DropSubMenu(call);
  EXPECT_FALSE(call.PulledDown);
  EXPECT_FALSE(call.BoxDrawn);
  EXPECT_EQ(sub_pick, 7);
  EXPECT_EQ(TextScreenBytes(machine()), before);
}

// Pick 2's title is at 59, so its box would start at 56 and, 30 + 4 = 34 wide, end at 89. It moves
// 9 to the left, to columns 47 to 80.
TEST_F(MenuDrawingTest, BoxBeyondColumn80MovesLeftKeepingItsWidth) {
  MenuSettings.LeftCol = 50;
  Prepare(MakeDefinition({"\\Abcd", "\\Efgh", std::string(30, 'w'), "\\\\"}), 2);
  DrawMenuBar(call);
  DropSubMenu(call);
  EXPECT_EQ(call.BoxRight, 80);
  EXPECT_EQ(call.BoxLeft, 47);
  EXPECT_EQ(ScreenChar(machine(), 80, 4), kSingleTopRight);
  EXPECT_EQ(ScreenChar(machine(), 47, 6), kSingleBottomLeft);
  EXPECT_EQ(ScreenChar(machine(), 48, 5), ' ');
  EXPECT_EQ(ScreenText(machine(), 49, 5, 30), std::string(30, 'w'));
  EXPECT_TRUE(CellIsPattern(machine(), 46, 5));
  EXPECT_TRUE(CellIsPattern(machine(), 1, 6));  // nothing ran on into the next row
}

// Where the box meets the bar's bottom line: a shadow at the box's left,
// and at its right a line, a corner or a corner on each edge.
TEST_F(MenuDrawingTest, EdgeMarksFollowWhereTheBoxEndsAgainstTheBar) {
  struct Case {
    const char* name;
    std::string item;                            // in pick 1; the bar ends at column 18
    std::vector<std::pair<int, uint8_t>> marks;  // cells of row 3 in dark grey on black
  };
  // The boxes start at column 2 and are 4 wider than their item. 5 letters end at 10, inside the
  // bar, and 13 at 18, on its edge. 20 end at 25, where the mark is one column short of the box's
  // edge, and the bar's own corner is darkened too.
  const std::vector<Case> cases = {
      {"inside the bar", "12345", {{2, kSingleHorizontal}, {10, kSingleHorizontal}}},
      {"at the bar's edge",
       std::string(13, 'x'),
       {{2, kSingleHorizontal}, {18, kSingleBottomRight}}},
      {"beyond the bar",
       std::string(20, 'x'),
       {{2, kSingleHorizontal}, {24, kSingleBottomRight}, {18, kSingleBottomRight}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillScreenPattern(machine());
    Prepare(MakeDefinition({"\\Abcd", c.item, "\\efGhij", "\\\\"}), 1);
    DrawMenuBar(call);
    DropSubMenu(call);
    for (const auto& [column, ch] : c.marks) {
      EXPECT_EQ(ScreenChar(machine(), column, 3), ch) << column;
      EXPECT_EQ(ScreenAttr(machine(), column, 3), kDarkGreyOnBlack) << column;
    }
    EXPECT_EQ(ScreenAttr(machine(), 3, 3), FrameAttr());
    FreeMenuScreen(call);
  }
}

// The box's highlight moves with the box, unlike the bar's. The item x gives a width of 5, so the
// box ends at column 30, and the marks stand above its two edges on row 12, the bar's bottom line.
TEST_F(MenuDrawingTest, BoxCornerHighlightAndMarksAlsoWithTheBarMoved) {
  MenuSettings.LeftCol = 20;
  MenuSettings.TopRow = 10;
  Prepare(kFourAndSix, 2);
  DrawMenuBar(call);
  DropSubMenu(call);
  // Pick 2's title at 29: the box from 26 on, rows 13 to 15.
  EXPECT_EQ(call.BoxLeft, 26);
  EXPECT_EQ(call.BoxTop, 13);
  EXPECT_EQ(call.BoxBottom, 15);
  struct Cell {
    int column, row;
    uint8_t ch, attr;
  };
  for (const Cell c :
       {Cell{26, 13, kSingleTopLeft, kWhiteOnBlack}, Cell{27, 13, kSingleHorizontal, kWhiteOnBlack},
        Cell{28, 13, kSingleHorizontal, kGreyOnBlack},
        Cell{29, 13, kSingleHorizontal, kGreyOnBlack}, Cell{26, 14, kSingleVertical, kGreyOnBlack},
        Cell{26, 12, kSingleHorizontal, kDarkGreyOnBlack},
        Cell{30, 12, kSingleHorizontal, kDarkGreyOnBlack}}) {
    EXPECT_EQ(ScreenChar(machine(), c.column, c.row), c.ch) << c.column << "," << c.row;
    EXPECT_EQ(ScreenAttr(machine(), c.column, c.row), c.attr) << c.column << "," << c.row;
  }
  EXPECT_EQ(ScreenAttr(machine(), 30, 13), FrameAttr());
  EXPECT_EQ(ScreenChar(machine(), 30, 13), kSingleTopRight);
}

// Without a frame the bar is a single row but keeps its columns 1 to 18, and the box starts at
// TopRow + 2 instead of TopRow + 3.
TEST_F(MenuDrawingTest, StyleZeroGivesAnUnframedBarAndMarksOfSpacesInTheirColours) {
  MenuSettings.Style = 0;
  Prepare(kFourAndSix, 1);
  DrawMenuBar(call);
  // The corner highlight, four cells wide, covers the first title's first letter.
  EXPECT_EQ(ScreenText(machine(), 4, 1, 4), " bcd");
  EXPECT_EQ(ScreenAttr(machine(), 4, 1), kGreyOnBlack);
  EXPECT_EQ(ScreenText(machine(), 10, 1, 6), "efGhij");
  EXPECT_EQ(ScreenChar(machine(), 18, 1), ' ');
  EXPECT_EQ(ScreenAttr(machine(), 18, 1), FrameAttr());
  EXPECT_TRUE(CellIsPattern(machine(), 19, 1));
  EXPECT_TRUE(CellIsPattern(machine(), 5, 2));
  EXPECT_EQ(ScreenText(machine(), 1, 1, 4), "    ");
  EXPECT_EQ(ScreenAttr(machine(), 2, 1), kWhiteOnBlack);
  EXPECT_EQ(ScreenAttr(machine(), 3, 1), kGreyOnBlack);
  EXPECT_EQ(ScreenChar(machine(), 1, 2), ' ');
  EXPECT_EQ(ScreenAttr(machine(), 1, 2), kGreyOnBlack);

  DropSubMenu(call);
  // One untouched row between the bar and the box, but for the marks.
  EXPECT_EQ(call.BoxTop, 3);
  EXPECT_EQ(call.BoxBottom, 6);
  EXPECT_EQ(ScreenChar(machine(), 2, 2), ' ');
  EXPECT_EQ(ScreenAttr(machine(), 2, 2), kDarkGreyOnBlack);
  EXPECT_EQ(call.BoxRight, 8);
  EXPECT_EQ(ScreenAttr(machine(), 8, 2), kDarkGreyOnBlack);
  EXPECT_TRUE(CellIsPattern(machine(), 4, 2));
  // The box's own highlight covers columns 2 to 5 of its top row, so column 6 is the first in the
  // frame's colour.
  EXPECT_EQ(ScreenChar(machine(), 6, 3), ' ');
  EXPECT_EQ(ScreenAttr(machine(), 6, 3), FrameAttr());
  EXPECT_EQ(ScreenAttr(machine(), 2, 3), kWhiteOnBlack);
}

TEST_F(MenuDrawingTest, ClosingABoxPutsBackWhatLayUnderItAndMendsTheBarLine) {
  Prepare(kFourAndSix, 1);
  DrawMenuBar(call);
  // Taken between bar and box: closing has to bring this state back in every byte.
  const std::vector<uint8_t> bar_only = TextScreenBytes(machine());
  DropSubMenu(call);
  sub_pick = 2;
  CloseSubMenu(call);
  EXPECT_EQ(call.Parsed.Slots[1].LastItem, 2);
  EXPECT_EQ(TextScreenBytes(machine()), bar_only);
  EXPECT_EQ(ScreenChar(machine(), 2, 3), kSingleHorizontal);
  EXPECT_EQ(ScreenAttr(machine(), 2, 3), FrameAttr());
}

TEST_F(MenuDrawingTest, ClosingABoxBeyondTheBarRestoresTheRowRightOfItAndTheCorner) {
  MenuSettings.Style = 2;
  Prepare(MakeDefinition({"\\Abcd", std::string(20, 'x'), "\\efGhij", "\\\\"}), 1);
  DrawMenuBar(call);
  DropSubMenu(call);
  // 24 columns from column 2 end at 25, so one mark lay at 24 on row 3, right of the bar, and
  // another on the bar's corner at 18. Closing has to undo both.
  EXPECT_EQ(call.BoxRight, 25);
  CloseSubMenu(call);
  for (int column = 19; column <= 80; ++column)
    EXPECT_TRUE(CellIsPattern(machine(), column, 3)) << column;
  EXPECT_EQ(ScreenChar(machine(), 18, 3), kDoubleBottomRight);
  EXPECT_EQ(ScreenAttr(machine(), 18, 3), FrameAttr());
  EXPECT_EQ(ScreenChar(machine(), 2, 3), kDoubleHorizontal);
  EXPECT_EQ(ScreenAttr(machine(), 2, 3), FrameAttr());
  for (int row = 4; row <= 25; ++row) EXPECT_TRUE(CellIsPattern(machine(), 10, row)) << row;
}

// Closing a box puts back the rows under the bar as the bar alone left
// them, wherever the box stood: at column 80 with the bar or right of it,
// under an unframed bar, and with no gap between the titles, where pick 2's
// box would start left of the bar and starts at its edge instead.
TEST_F(MenuDrawingTest, ClosingABoxPutsBackTheRowsUnderTheBarWhereverTheBoxStood) {
  struct Case {
    const char* name;
    uint8_t style, gap, left_col;
    MenuDefinition definition;
    uint8_t main;
    int box_left, box_right;
    int first_row;  // the rows put back
  };
  // With LeftCol 45 title 2 is at 54 and its box would cover 51 to 84, so it moves 4 left to 47.
  // With no gap title 2 is at 3, and the box is held at 1 instead of 0.
  const Case cases[] = {
      {"a bar and a box both ending at column 80", 1, 2, 63,
       MakeDefinition({"\\Abcd", std::string(13, 'x'), "\\efGhij", "x", "\\\\"}), 1, 64, 80, 1},
      {"against column 80", 1, 2, 45,
       MakeDefinition({"\\Abcd", "\\Efgh", std::string(30, 'w'), "\\\\"}), 2, 47, 80, 1},
      {"under an unframed bar", 0, 2, 1, kFourAndSix, 1, 2, 8, 3},
      {"no gap", 1, 0, 1, MakeDefinition({"\\A", "x", "\\B", "yy", "\\\\"}), 2, 1, 6, 4},
      {"a gap of one", 1, 1, 1, MakeDefinition({"\\A", "x", "\\B", "yy", "\\\\"}), 2, 2, 7, 1},
  };
  for (const Case& c : cases) {
    MenuSettings.Style = c.style;
    MenuSettings.Gap = c.gap;
    MenuSettings.LeftCol = c.left_col;
    FillScreenPattern(machine());
    Prepare(c.definition, c.main);
    DrawMenuBar(call);
    const std::vector<uint8_t> bar_only = TextScreenBytes(machine());
    DropSubMenu(call);
    EXPECT_EQ(call.BoxLeft, c.box_left) << c.name;
    EXPECT_EQ(call.BoxRight, c.box_right) << c.name;
    // A row is 80 cells of character and attribute, 160 bytes, so first_row 3 skips 320 bytes and
    // the comparison runs from there to the screen's end.
    const auto from = static_cast<std::ptrdiff_t>((c.first_row - 1) * 160);
    // Unless the box changed these rows, the comparison after closing would prove nothing.
    EXPECT_FALSE(std::equal(bar_only.begin() + from, bar_only.end(),
                            TextScreenBytes(machine()).begin() + from))
        << c.name;
    CloseSubMenu(call);
    const std::vector<uint8_t> closed = TextScreenBytes(machine());
    EXPECT_TRUE(std::equal(bar_only.begin() + from, bar_only.end(), closed.begin() + from))
        << c.name;
    FreeMenuScreen(call);
  }
}

TEST_F(MenuDrawingTest, RestoringRowsCopiesOnlyTheColumnsAsked) {
  Prepare(kFourAndSix, 1);
  DrawFilledFrame(1, 1, 80, 25, 15, 1, 1);
  // The arguments are left, top, right and bottom, ends included: columns 5 to 9 of rows 3 and 4.
  RestoreMenuRows(call, 5, 3, 9, 4);
  EXPECT_TRUE(CellIsPattern(machine(), 5, 3));
  EXPECT_TRUE(CellIsPattern(machine(), 9, 4));
  EXPECT_FALSE(CellIsPattern(machine(), 4, 3));
  EXPECT_FALSE(CellIsPattern(machine(), 10, 4));
  EXPECT_FALSE(CellIsPattern(machine(), 5, 5));
  // The first row lies after the last, an empty range, so nothing is copied.
  RestoreMenuRows(call, 1, 6, 80, 5);
  EXPECT_FALSE(CellIsPattern(machine(), 5, 6));
  RestoreMenuScreen(call);
  FreeMenuScreen(call);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(CellIsPattern(machine(), 40, row)) << row;
  EXPECT_EQ(LargestFreeBlock(), 65536u);
}

TEST_F(MenuDrawingTest, ScreenSaveNeedsABlockOfTheWholeScreen) {
  // 80 x 25 cells of 2 bytes are 4000, so this leaves just enough for the save in Prepare.
  const std::optional<FarPointer> rest = AllocateBlock(65536 - 4000);
  ASSERT_TRUE(rest);
  Prepare(kFourAndSix, 1);
  FreeMenuScreen(call);
  // Both blocks go back before the next request, which needs 61537 bytes in one piece and leaves
  // 3999, one too few.
  ReleaseBlock(*rest, 65536 - 4000);
  ASSERT_TRUE(AllocateBlock(65536 - 3999));
  try {
    SaveMenuScreen(call);
    ADD_FAILURE() << "saved into 3999 bytes";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
    EXPECT_EQ(ScreenText(machine(), 1, 3, 24), MenuErrorMessage(kMenuErrorNoMemory));
  }
}
}  // namespace
