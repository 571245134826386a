/*
 * Runs PullDownMenu against scripted keys and checks the picks it returns, the keys its hook sees
 * and the screen it leaves. Run covers menus that return. RunUntilInputRunsOut lets the script dry
 * up, so the menu can be inspected while it is still drawn. Both start a fresh machine, but
 * MenuSettings and MenuKeyHook belong to the program, so a test sets them once for all its runs. A
 * returned main pick of 0 means the menu was left without a choice, and a sub pick of 0 that no
 * item was chosen.
 */
#include "program/menu/pull_down_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "program/menu/menu_settings.h"
#include "program/menu/menu_test_support.h"
#include "pc/heap.h"
#include "pc/program_exit.h"
#include "program/screen/keyboard_mouse.h"

namespace {
// Bar: File at 4, Edit at 10, View at 16, Help at 22; the bar ends at 28.
// Boxes: File 2-12, Edit 7-15, View 13-23, rows 4 on.
const MenuDefinition kDefinition =
    MakeDefinition({"\\File", "Open", "Save as", "Close", "\\Edit", "Undo", "Cut", "Copy", "Paste",
                    "\\View", "Zoom in", "zoom out", "\\Help", "\\\\"});

struct Picks {
  uint8_t main, sub;
  bool operator==(const Picks&) const = default;
};
// GoogleTest finds this by argument lookup and uses it in failure messages. The int conversion
// matters, as a uint8_t would be printed as a character.
void PrintTo(const Picks& p, std::ostream* out) { *out << int{p.main} << "," << int{p.sub}; }

// The digits 1-6 stand for the six mouse codes, 128 to 133.
void DigitsAreMouseCodes(uint8_t& key, uint8_t, uint8_t) {
  // '1' becomes KeyMouseUp and the rest follow in order: down, left, right, right button, left
  // button. The key is changed in place, so the menu acts on the mouse code.
  if (key >= '1' && key <= '6') key = static_cast<uint8_t>(KeyMouseUp + key - '1');
}

std::vector<std::tuple<uint8_t, uint8_t, uint8_t>> HookCalls;
void RecordKeys(uint8_t& key, uint8_t main_pick, uint8_t sub_pick) {
  // Recorded before the change below, so the list holds the Tab as typed while the menu acts on a
  // Down. The list is shared by all tests, so each one clears it before a run.
  HookCalls.emplace_back(key, main_pick, sub_pick);
  if (key == '\t') key = KeyDown;
}

class PullDownMenuTest : public MenuTest {
 protected:
  // The picks are a copy that PullDownMenu changes through references, so the caller's starting
  // values stay as they were.
  Picks Run(std::string_view script, Picks start) {
    Start(script);
    PullDownMenu(kDefinition, start.main, start.sub);
    return start;
  }
  // Runs until the script is used up while the menu waits, to look at the
  // screen with the menu still on it.
  Picks RunUntilInputRunsOut(std::string_view script, Picks start) {
    Start(script);
    try {
      PullDownMenu(kDefinition, start.main, start.sub);
      ADD_FAILURE() << "the menu returned";
    } catch (const ProgramExit& exit) {
      // Any other reason would mean the menu ended by itself, for instance on a faulty definition.
      // The picks are written while the menu runs, so they show where it stood when the input
      // ended, and the machine lives on until the next Start.
      EXPECT_EQ(exit.reason, EndReason::InputExhausted);
    }
    return start;
  }
  bool BoxOpenAt(int left, int top) {
    // The top left corner and the side of a single-line frame, so this holds for the default style
    // 1 only. Neither code can come from the background, which is all lower-case letters.
    return ScreenChar(machine(), left, top) == 218 && ScreenChar(machine(), left, top + 1) == 179;
  }
  bool NoBoxBelowTheBar() {
    // A box starts on row 4, right under the bar's three rows, so one cell off the pattern here is
    // a trace of a list.
    for (int row = 4; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (!CellIsPattern(machine(), column, row)) return false;
      }
    }
    return true;
  }
  uint8_t HighlightAttr() const {
    // The background goes in the high four bits and the foreground in the low four: with the
    // colour defaults 4 and 14 this is 0x4E.
    return static_cast<uint8_t>(MenuSettings.ListHiBack << 4 | MenuSettings.HiFore);
  }
};

struct KeyCase {
  const char* name;
  Picks start;
  const char* script;
  Picks end;
};

void RunCases(PullDownMenuTest& test, const std::vector<KeyCase>& cases,
              Picks (PullDownMenuTest::*run)(std::string_view, Picks)) {
  for (const KeyCase& c : cases) {
    EXPECT_EQ((test.*run)(c.script, c.start), c.end) << c.name << ": " << c.script;
  }
}

// Run is protected in the base, and RunCases is a free function that needs a pointer to it. Making
// it public here lets a test form &PullDownMenuKeys::Run, whose type is still a pointer to a
// member of PullDownMenuTest, as RunCases expects.
class PullDownMenuKeys : public PullDownMenuTest {
 public:
  using PullDownMenuTest::Run;
};

TEST_F(PullDownMenuKeys, ArrowsWrapRoundAndEnterChooses) {
  // Help has no items, so a list "open" on it stands on sub pick 1 but Enter returns 0. Home there
  // goes to the first main pick and opens its list, which is why that case ends on {1, 1}. Four
  // rights pass Edit, View and Help and come back to File on item 2, since each list keeps its
  // place.
  RunCases(
      *this,
      {{"right, down, enter", {1, 1}, "Right Down Enter", {2, 2}},
       {"left from the first goes to the last", {1, 1}, "Left Enter", {4, 0}},
       {"right from the last goes to the first", {4, 1}, "Right Enter", {1, 1}},
       {"four rights come round to the item left", {1, 2}, "Right Right Right Right Enter", {1, 2}},
       {"down from the last item goes to item 1", {1, 3}, "Down Enter", {1, 1}},
       {"up from item 1 goes to the last", {1, 1}, "Up Enter", {1, 3}},
       {"up from item 3 goes to item 2", {1, 3}, "Up Enter", {1, 2}},
       {"down and up in the list of a pick without items", {4, 1}, "Down Up Enter", {4, 0}},
       {"home and end in a list", {2, 2}, "End Enter", {2, 4}},
       {"home in a list", {2, 3}, "Home Enter", {2, 1}},
       {"home in the list of a pick without items", {4, 1}, "Home Enter", {1, 1}},
       {"end in the list of a pick without items", {4, 1}, "End Enter", {4, 0}},
       {"main pick 0 is taken as 1", {0, 2}, "Enter", {1, 2}},
       {"a sub pick beyond the items opens on item 1", {3, 5}, "Enter", {3, 1}},
       {"keys without a meaning do nothing", {1, 2}, "Tab F1 PgDn 5 Space Enter", {1, 2}}},
      &PullDownMenuKeys::Run);
}

TEST_F(PullDownMenuKeys, OnTheBarEnterAndDownOpenAndUpDoesNothing) {
  // A sub pick of 0 starts on the bar even though lists are always down. The first Enter then
  // opens the list on item 1 and the second chooses it; on Help one Enter is enough, as there is
  // nothing to open.
  RunCases(*this,
           {{"always down with sub pick 0 starts on the bar", {1, 0}, "Enter Enter", {1, 1}},
            {"down opens", {2, 0}, "Down Down Enter", {2, 2}},
            {"up on the bar", {2, 0}, "Up Up Enter Enter", {2, 1}},
            {"enter on a pick without items", {3, 0}, "Right Enter", {4, 0}},
            {"down on a pick without items does nothing", {4, 0}, "Down Enter", {4, 0}},
            {"end and home jump along the bar", {2, 0}, "End Home Enter Enter", {1, 1}}},
           &PullDownMenuKeys::Run);
}

TEST_F(PullDownMenuKeys, EscLeavesAtOnceWhenAlwaysDown) {
  MenuKeyHook = DigitsAreMouseCodes;
  // Esc sets the main pick to 0 and leaves the sub pick where it stood. In the last case Down
  // wraps from item 2 of View to item 1 before the right button leaves, hence {0, 1}.
  RunCases(*this,
           {{"in a list", {2, 3}, "Esc", {0, 3}},
            {"on the bar", {2, 0}, "Esc", {0, 0}},
            {"right button", {3, 2}, "Down 5", {0, 1}}},
           &PullDownMenuKeys::Run);
}

TEST_F(PullDownMenuKeys, WithoutAlwaysDownTheFirstEscClosesTheList) {
  MenuSettings.AlwaysDown = 0;
  // Now the menu starts on the bar whatever the sub pick is, but still remembers it: in the first
  // case Enter opens Edit on item 2.
  RunCases(*this,
           {{"starts on the bar", {2, 2}, "Right Left Enter Enter", {2, 2}},
            {"esc closes, esc leaves", {1, 1}, "Down Esc Esc", {0, 1}},
            {"after closing the bar moves", {1, 1}, "Down Down Esc Right Enter Enter", {2, 1}}},
           &PullDownMenuKeys::Run);
  RunUntilInputRunsOut("Right Down Down Esc", {1, 1});
  EXPECT_TRUE(NoBoxBelowTheBar());
  EXPECT_EQ(ScreenText(machine(), 10, 2, 4), "Edit");
  EXPECT_EQ(ScreenAttr(machine(), 10, 2), MenuSettings.BarHiBack << 4 | MenuSettings.HiFore);
  // Column 5 is the "i" of File. Its hot letter in column 4 can have a colour of its own, so it
  // would not show the normal attribute.
  EXPECT_EQ(ScreenAttr(machine(), 5, 2), MenuSettings.NormalBack << 4 | MenuSettings.NormalFore);
  EXPECT_EQ(ScreenChar(machine(), 7, 3), 196);  // the bar's bottom line mended
}

TEST_F(PullDownMenuKeys, WithoutAllowEscEscNeverLeaves) {
  MenuSettings.AllowEsc = 0;
  EXPECT_EQ(Run("Esc Esc Down Enter", {1, 1}), (Picks{1, 2}));
  EXPECT_EQ(Run("Esc 5 Enter Enter", {1, 0}), (Picks{1, 1}));
  MenuSettings.AlwaysDown = 0;
  EXPECT_EQ(Run("Down Esc Esc Enter Enter", {1, 1}), (Picks{1, 1}));
}

TEST_F(PullDownMenuKeys, HotLettersInEitherCase) {
  // In a list the letter chooses without Enter; on the bar it only opens, so "e p" opens Edit and
  // then takes Paste. Cut is item 2 and Copy item 3, so "c" gives 2. Only a capital makes a hot
  // key, which leaves "zoom out" without one.
  RunCases(*this,
           {{"in a list a letter chooses at once", {1, 1}, "c", {1, 3}},
            {"upper case", {1, 1}, "S-c", {1, 3}},
            {"the lower-numbered of two items wins", {2, 1}, "c", {2, 2}},
            {"no match does nothing", {2, 1}, "x Down Enter", {2, 2}},
            {"a text without a capital has no hot key", {3, 1}, "o Down Enter", {3, 2}},
            {"on the bar a letter opens that list", {1, 0}, "e p", {2, 4}},
            {"on the bar a letter of no pick does nothing", {1, 0}, "z Enter Enter", {1, 1}},
            {"on the bar, upper case", {1, 0}, "S-v Enter", {3, 1}},
            {"on the bar, a pick without items", {1, 0}, "h Enter", {4, 0}}},
           &PullDownMenuKeys::Run);
}

TEST_F(PullDownMenuKeys, EachListRemembersTheItemItWasLeftOn) {
  // Down twice leaves Edit on item 3, and coming back from View finds it there. Lists not yet
  // visited open on item 1, apart from the one the menu was entered with.
  RunCases(*this,
           {{"back to the list left", {2, 1}, "Down Down Right Left Enter", {2, 3}},
            {"other lists open on item 1", {2, 1}, "Down Down Right Enter", {3, 1}},
            {"the list entered with opens on the sub pick", {2, 3}, "Left Right Enter", {2, 3}}},
           &PullDownMenuKeys::Run);
}

TEST_F(PullDownMenuKeys, MouseCodesMoveLikeTheArrowsButStopAtTheEnds) {
  MenuKeyHook = DigitsAreMouseCodes;
  // Four mouse downs from item 1 of File end on item 3, where four Down keys would wrap round to
  // item 2. In the same way mouse right on Help stays there instead of going on to File.
  RunCases(*this,
           {{"mouse right", {1, 1}, "4 Enter", {2, 1}},
            {"mouse right on the last pick", {4, 1}, "4 Enter", {4, 0}},
            {"mouse left on the first pick", {1, 1}, "3 Enter", {1, 1}},
            {"mouse left", {3, 2}, "3 Enter", {2, 1}},
            {"mouse down stops at the last item", {1, 1}, "2 2 2 2 Enter", {1, 3}},
            {"mouse up stops at item 1", {1, 2}, "1 1 1 Enter", {1, 1}},
            {"mouse down and up in the list of a pick without items", {4, 1}, "2 1 Enter", {4, 0}},
            {"left button chooses", {2, 3}, "6", {2, 3}},
            {"left button opens on the bar", {2, 0}, "6 6", {2, 1}},
            {"mouse down opens on the bar", {2, 0}, "2 Enter", {2, 1}},
            {"mouse up on the bar", {2, 0}, "1 Enter Enter", {2, 1}},
            {"right button leaves", {2, 3}, "5", {0, 3}}},
           &PullDownMenuKeys::Run);
}

// The menu looks for a keystroke only; a mouse button held when one comes
// is read first, and the key waits for the next round.
TEST_F(PullDownMenuTest, HeldMouseButtonsAreReadWhenAKeyIsPressed) {
  struct Case {
    uint8_t buttons;
    Picks end;
  };
  for (const Case c : {Case{1, {2, 3}}, Case{2, {0, 3}}}) {
    Start("Down", true);
    // The fixture has switched the mouse off, so it must be found again by InitInput after Start
    // has made a machine that has one. The button is set last, because Start replaces the machine.
    InitInput();
    InitMenu();
    ASSERT_TRUE(MousePresent);
    machine().mouse.buttons = c.buttons;
    Picks picks{2, 3};
    PullDownMenu(kDefinition, picks.main, picks.sub);
    EXPECT_EQ(picks, c.end) << int{c.buttons};
    // The Down is still queued. Had the menu taken it first, the highlight would have moved from
    // item 3 to item 4.
    ASSERT_EQ(machine().keyboard.size(), 1u);
    EXPECT_EQ(machine().keyboard.front().scan, 0x50);
  }
}

TEST_F(PullDownMenuTest, KeyHookSeesEveryKeyAndMayChangeIt) {
  MenuSettings.AlwaysDown = 0;
  MenuKeyHook = RecordKeys;
  HookCalls.clear();
  EXPECT_EQ(Run("Right Down Tab a Enter", {1, 1}), (Picks{2, 2}));
  // The picks are those from before the key takes effect, and the sub pick is 0 while the menu is
  // on the bar. The Tab arrives on item 1, works as a Down, and so the next key is seen on item 2.
  const std::vector<std::tuple<uint8_t, uint8_t, uint8_t>> expected = {
      {KeyRight, 1, 0}, {KeyDown, 2, 0}, {'\t', 2, 1}, {'a', 2, 2}, {KeyEnter, 2, 2}};
  EXPECT_EQ(HookCalls, expected);
}

// A hot letter on the bar opens that pick's list on the item it was left
// on; a pick without items has none to open, and the menu stands on item 1.
TEST_F(PullDownMenuTest, AHotLetterOnTheBarOpensOnTheItemLeft) {
  MenuSettings.AlwaysDown = 0;
  MenuKeyHook = RecordKeys;
  struct Case {
    const char* name;
    Picks start;
    const char* script;
    std::vector<std::tuple<uint8_t, uint8_t, uint8_t>> calls;
    Picks end;
  };
  // In the first case the Tab moves View to item 2 and Esc closes it. The "v" then opens it on 2
  // again, and the second Tab wraps round to item 1, which Enter chooses.
  const Case cases[] = {
      {"a pick with items",
       {2, 2},
       "Right Down Tab Esc v Tab Enter",
       {{KeyRight, 2, 0},
        {KeyDown, 3, 0},
        {'\t', 3, 1},
        {KeyEsc, 3, 2},
        {'v', 3, 0},
        {'\t', 3, 2},
        {KeyEnter, 3, 1}},
       {3, 1}},
      {"a pick without items",
       {2, 3},
       "h Tab Enter",
       {{'h', 2, 0}, {'\t', 4, 1}, {KeyEnter, 4, 1}},
       {4, 0}},
  };
  for (const Case& c : cases) {
    HookCalls.clear();
    EXPECT_EQ(Run(c.script, c.start), c.end) << c.name;
    EXPECT_EQ(HookCalls, c.calls) << c.name;
  }
}

TEST_F(PullDownMenuTest, OpensOnTheCurrentPickAndDrawsTheMoves) {
  // With no keys at all the menu stops at its first wait, so this is the opening picture: item 3
  // of Edit is on row 7, three below the top of the box.
  RunUntilInputRunsOut("", {2, 3});
  EXPECT_TRUE(BoxOpenAt(7, 4));
  EXPECT_EQ(ScreenText(machine(), 9, 7, 4), "Copy");
  EXPECT_EQ(ScreenAttr(machine(), 9, 7), HighlightAttr());

  const Picks picks = RunUntilInputRunsOut("Right Down", {1, 1});
  EXPECT_EQ(picks, (Picks{2, 2}));
  EXPECT_FALSE(BoxOpenAt(2, 4));
  EXPECT_TRUE(BoxOpenAt(7, 4));
  EXPECT_EQ(ScreenAttr(machine(), 10, 5), MenuSettings.NormalBack << 4 | MenuSettings.NormalFore);
  EXPECT_EQ(ScreenAttr(machine(), 9, 6), HighlightAttr());
  // The corner of File's box must show the old screen again, not just lack a frame: moving on puts
  // back what the box covered.
  EXPECT_TRUE(CellIsPattern(machine(), 2, 4));
  EXPECT_EQ(machine().video.cursor_start, 14);
  EXPECT_EQ(machine().video.cursor_end, 0);

  RunUntilInputRunsOut("", {1, 0});
  EXPECT_TRUE(NoBoxBelowTheBar());
}

TEST_F(PullDownMenuTest, LeavingPutsTheScreenBackAndReleasesTheBlock) {
  EXPECT_EQ(Run("Right Down Enter", {1, 1}), (Picks{2, 2}));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_TRUE(CellIsPattern(machine(), column, row)) << column << "," << row;
    }
  }
  // The whole heap is one free block again, so the memory taken during the run was given back. The
  // cursor is not put back: it keeps the 14 that CursorOff gave it, against 13 when that setting
  // is off.
  EXPECT_EQ(LargestFreeBlock(), 65536u);
  EXPECT_EQ(machine().video.cursor_start, 14);
}

TEST_F(PullDownMenuTest, WithoutRestoreScreenTheMenuStaysAndTheCursorCanStayOn) {
  MenuSettings.RestoreScreen = 0;
  MenuSettings.CursorOff = 0;
  EXPECT_EQ(Run("Enter", {1, 2}), (Picks{1, 2}));
  EXPECT_TRUE(BoxOpenAt(2, 4));
  EXPECT_EQ(ScreenText(machine(), 4, 6, 7), "Save as");
  // Keeping the menu on the screen must not keep its memory as well.
  EXPECT_EQ(LargestFreeBlock(), 65536u);
  EXPECT_EQ(machine().video.cursor_start, 13);
}

TEST_F(PullDownMenuTest, FaultyDefinitionEndsBeforeAnythingIsDrawn) {
  Start("Enter");
  const std::vector<uint8_t> before = TextScreenBytes(machine());
  uint8_t main = 1, sub = 1;
  try {
    PullDownMenu(MakeDefinition({"\\Only", "one", "\\\\"}), main, sub);
    ADD_FAILURE() << "the menu ran";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_EQ(ScreenText(machine(), 1, 3, 30), "Must be at least two sub-menus");
  // Row 5 of column 2 is where the side of the first box would be. With the heap whole and the
  // cursor still at 13, it shows that the parse fails before the menu touches any of them.
  EXPECT_TRUE(CellIsPattern(machine(), 2, 5));
  EXPECT_EQ(LargestFreeBlock(), 65536u);
  EXPECT_EQ(machine().video.cursor_start, 13);
}
}  // namespace
