/*
 * Drives the text console against a fake machine and checks the result in screen memory, the video
 * cursor and the virtual clock. StartConsole has to come first, as it takes the attribute from the
 * screen and turns the break check on. Window and cursor positions given to the console count from
 * 1, while the machine's cursor counts from 0, so expected values are often one lower. The key
 * tests feed scripted keys instead, and see the program's end as a ProgramExit exception.
 */
#include <gtest/gtest.h>

#include <array>

#include "pc/console.h"
#include "pc/interrupts.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/program_exit.h"
#include "support/fake_host.h"

namespace {
class ConsoleTest : public ::testing::Test {
 protected:
  // Each test begins with a started console, a window over the whole 80x25 screen and nothing on
  // it. The machine is a member, so it exists before this runs.
  void SetUp() override {
    StartConsole();
    ConsoleWindow(1, 1, 80, 25);
    ConsoleClear();
  }
  // Writes each text at the start of a row of a window one column wider.
  static void WriteRows(std::initializer_list<const char*> rows) {
    int row = 1;
    for (const char* text : rows) {
      // The spare column matters on the bottom row: text that filled it would wrap at once and
      // scroll the rows already written.
      ConsoleGoto(1, row++);
      ConsoleWrite(text);
    }
  }
  TestMachine test;
  Machine& machine = test.machine;
};

TEST_F(ConsoleTest, StartTakesTheAttributeUnderTheCursorWithoutBlink) {
  machine.video.cursor_row = 1;
  // A cell is a character byte followed by its attribute, so this is the attribute of the first
  // cell in the second row. 9Eh without the blink bit 80h is 1Eh.
  machine.memory->at(0xB8000 + (1 * 80) * 2 + 1) = 0x9E;
  StartConsole();
  EXPECT_EQ(ConsoleAttr(), 0x1E);
  EXPECT_TRUE(ConsoleBreakCheck());
}

TEST_F(ConsoleTest, GotoOutsideTheWindowIsIgnored) {
  ConsoleWindow(10, 5, 20, 7);
  ConsoleGoto(3, 2);
  EXPECT_EQ(machine.video.cursor_col, 11);
  EXPECT_EQ(machine.video.cursor_row, 5);
  // The window is 11 columns by 3 rows, so column 12 and row 4 are the first ones outside. The
  // cursor must stay where the valid call put it.
  for (auto [column, row] : {std::pair{12, 1}, {1, 4}, {0, 1}, {1, 0}}) {
    ConsoleGoto(column, row);
    EXPECT_EQ(machine.video.cursor_col, 11) << column << "," << row;
    EXPECT_EQ(machine.video.cursor_row, 5) << column << "," << row;
  }
}

TEST_F(ConsoleTest, InvalidWindowIsIgnored) {
  ConsoleWindow(10, 5, 20, 7);
  for (const auto [left, top, right, bottom] : {std::array{30, 5, 20, 7},
                                                {1, 1, 81, 25},
                                                {0, 5, 20, 7},
                                                {10, 0, 20, 7},
                                                {10, 5, 20, 26},
                                                {10, 7, 20, 5}}) {
    ConsoleWindow(left, top, right, bottom);
    // Position 1,1 is the window's own corner, so the cursor shows which window is in force: 9,4
    // from zero is still the valid one at 10,5.
    ConsoleGoto(1, 1);
    EXPECT_EQ(machine.video.cursor_col, 9) << left << "," << top << "," << right << "," << bottom;
    EXPECT_EQ(machine.video.cursor_row, 4) << left << "," << top << "," << right << "," << bottom;
  }
}

// The console writes in text: a picture mode gives way to 80x25 colour text,
// a text mode stays, and the attribute comes from its own screen.
TEST(ConsoleStart, KeepsATextModeAndLeavesAPictureMode) {
  struct Case {
    uint8_t mode, mode_after;
    uint32_t screen;  // linear address of the screen written in then
    uint8_t attr;     // the console's attribute then
  };
  for (const Case& c : {Case{0x03, 0x03, 0xB8000, 0x1E}, Case{0x01, 0x01, 0xB8000, 0x1E},
                        Case{0x07, 0x07, 0xB0000, 0x1E}, Case{0x13, 0x03, 0xB8000, 0x07}}) {
    TestMachine test;
    InterruptRegisters regs;
    // With the high byte 0, int 10h sets the mode in the low byte.
    regs.AX = c.mode;
    CallInterrupt(0x10, regs);
    // Marks the first cell before the start. In the text modes the console picks this 1Eh up; from
    // mode 13h it changes the mode first and finds 07h instead.
    PokeByte(static_cast<uint16_t>(c.screen >> 4), 1, 0x1E);
    StartConsole();
    EXPECT_EQ(test.machine.video.mode, c.mode_after) << int{c.mode};
    EXPECT_EQ(ConsoleAttr(), c.attr) << int{c.mode};
    ConsoleWrite("ok");
    EXPECT_EQ(test.machine.memory->at(c.screen), 'o') << int{c.mode};
    EXPECT_EQ(test.machine.memory->at(c.screen + 2), 'k') << int{c.mode};
  }
}

TEST_F(ConsoleTest, WriteWrapsAtTheWindowEdgeAndScrollsTheWindowOnly) {
  ConsoleWrite("outside");  // row 1, outside the window
  ConsoleWindow(10, 5, 14, 6);
  // The window is five columns by two rows. The j fills the second row, so abcde scrolls out,
  // fghij moves up and klm follows below it.
  ConsoleWrite("abcdefghijklm");
  // A full last row wraps at once: the window scrolled up one row.
  EXPECT_EQ(ScreenText(machine, 10, 5, 5), "fghij");
  EXPECT_EQ(ScreenText(machine, 10, 6, 5), "klm  ");
  EXPECT_EQ(ScreenText(machine, 1, 1, 7), "outside");
  // Column 15 is just right of the window, so neither the text nor the scroll may touch it.
  EXPECT_EQ(ScreenChar(machine, 15, 5), ' ');
  EXPECT_EQ(machine.video.cursor_col, 12);
  EXPECT_EQ(machine.video.cursor_row, 5);
}

TEST_F(ConsoleTest, LineEndGoesToTheLeftColumnOfTheNextRow) {
  ConsoleWindow(5, 3, 30, 10);
  ConsoleWriteLine("12");
  ConsoleWrite(42L);
  EXPECT_EQ(ScreenText(machine, 5, 3, 2), "12");
  EXPECT_EQ(ScreenText(machine, 5, 4, 2), "42");
}

TEST_F(ConsoleTest, InsertAndDeleteLineMoveOnlyTheWindow) {
  ConsoleWindow(3, 2, 7, 5);
  WriteRows({"aaaa", "bbbb", "cccc", "dddd"});
  ConsoleGoto(1, 2);
  // Rows from the cursor down move one lower, and dddd drops out at the window's bottom.
  ConsoleInsertLine();
  EXPECT_EQ(ScreenText(machine, 3, 2, 4), "aaaa");
  EXPECT_EQ(ScreenText(machine, 3, 3, 4), "    ");
  EXPECT_EQ(ScreenText(machine, 3, 4, 4), "bbbb");
  EXPECT_EQ(ScreenText(machine, 3, 5, 4), "cccc");
  ConsoleGoto(1, 1);
  // Rows below the cursor move up by one, and the freed bottom row is blanked.
  ConsoleDeleteLine();
  EXPECT_EQ(ScreenText(machine, 3, 2, 4), "    ");
  EXPECT_EQ(ScreenText(machine, 3, 3, 4), "bbbb");
  EXPECT_EQ(ScreenText(machine, 3, 4, 4), "cccc");
  EXPECT_EQ(ScreenText(machine, 3, 5, 4), "    ");
}

TEST_F(ConsoleTest, InsertAndDeleteOnTheBottomRowOnlyBlankIt) {
  ConsoleWindow(3, 2, 7, 3);
  WriteRows({"aaaa", "bbbb"});
  ConsoleGoto(1, 2);
  // On the bottom row there is nothing below to move, and the row above must not be drawn in.
  ConsoleInsertLine();
  EXPECT_EQ(ScreenText(machine, 3, 2, 4), "aaaa");
  EXPECT_EQ(ScreenText(machine, 3, 3, 4), "    ");
  WriteRows({"aaaa", "cccc"});
  ConsoleGoto(1, 2);
  ConsoleDeleteLine();
  EXPECT_EQ(ScreenText(machine, 3, 2, 4), "aaaa");
  EXPECT_EQ(ScreenText(machine, 3, 3, 4), "    ");
}

TEST_F(ConsoleTest, BlanksUseTheConsoleAttribute) {
  ConsoleBackground(1);
  // The background colour sits in bits 4 to 6, so colour 1 shows as 10h.
  EXPECT_EQ(ConsoleAttr() & 0x70, 0x10);
  ConsoleClear();
  EXPECT_EQ(ScreenAttr(machine, 80, 25), ConsoleAttr());
}

TEST(ConsoleKeys, KeyWithoutCharacterGivesZeroThenItsScanCode) {
  TestMachine test(false, "Up a");
  StartConsole();
  // One key takes two reads here. A caller that sees 0 must read again, or the 72 would pass for
  // the letter H.
  EXPECT_EQ(ConsoleReadKey(), 0);
  EXPECT_TRUE(ConsoleKeyPressed());
  EXPECT_EQ(ConsoleReadKey(), 72);
  EXPECT_EQ(ConsoleReadKey(), 'a');
}

TEST(ConsoleKeys, CtrlBreakEndsTheProgramWhileTheCheckIsOn) {
  TestMachine test(false, "C-Break");
  StartConsole();
  try {
    ConsoleReadKey();
    FAIL() << "Ctrl-Break did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  // The echo is written before the exception leaves, so it can still be read here.
  EXPECT_EQ(ScreenText(test.machine, 1, 2, 2), "^C");
}

TEST(ConsoleKeys, CtrlBreakReadsAsThreeWhileTheCheckIsOff) {
  TestMachine test(false, "C-Break");
  StartConsole();
  // Has to follow StartConsole, which would turn the check on again.
  ConsoleBreakCheck() = false;
  EXPECT_EQ(ConsoleReadKey(), 3);
}

TEST(ConsoleKeys, ReadingWithNothingLeftEndsTheRun) {
  TestMachine test(false, "");
  StartConsole();
  try {
    ConsoleReadKey();
    FAIL();
  } catch (const ProgramExit& exit) {
    // An empty script ends the run with its own code and reason, where waiting for a key would
    // never return.
    EXPECT_EQ(exit.code, 124);
    EXPECT_EQ(exit.reason, EndReason::InputExhausted);
  }
}

TEST(ConsoleDelayTest, DelayMovesTheVirtualClock) {
  TestMachine test;
  const uint64_t before = test.machine.clock.NowUs();
  ConsoleDelay(25);
  // The delay is in milliseconds and the clock in microseconds, so 25 gives 25000.
  EXPECT_EQ(test.machine.clock.NowUs() - before, 25000u);
}
}  // namespace
