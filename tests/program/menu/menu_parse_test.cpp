/*
 * Feeds menu definitions to ParseMenuDefinition and checks either the ParsedMenu it fills or the
 * way it ends the program. A faulty definition must raise ProgramExit, and ExpectMenuError then
 * reads the message back from the machine's screen, so the console has to be started and cleared
 * before each one. Accepted definitions are checked through the slots, where picks and items count
 * from 1. The message table and the hot key search are called directly and need no machine.
 */
#include "program/menu/menu_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/menu/menu_keys.h"
#include "program/menu/menu_test_support.h"
#include "pc/console.h"
#include "pc/program_exit.h"
#include "support/fake_host.h"

namespace {
// Twelve lines: ten items under the first main pick would need one more.
std::vector<std::string> Lines(int count, const std::string& prefix) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

MenuDefinition FromLines(const std::vector<std::string>& lines) {
  MenuDefinition definition;
  // Definition elements count from 1, so lines[0] lands in element 1. Elements past the last line
  // keep their default value, the empty rest that some cases depend on.
  for (std::size_t i = 0; i < lines.size(); ++i) definition[i + 1] = MenuLine(lines[i]);
  return definition;
}

// `count` elements: main lines, each followed by up to nine items.
std::vector<std::string> Groups(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // Element i + 1 is a main line when i is a multiple of ten: i = 0 gives \Main1, i = 1 to 9
    // give Item1 to Item9, i = 10 gives \Main2. Nine items a group stays under the limit of ten,
    // so the item count never becomes the fault.
    lines.push_back(i % 10 == 0 ? "\\Main" + std::to_string(i / 10 + 1)
                                : "Item" + std::to_string(i));
  }
  return lines;
}

std::vector<std::string> MainLines(int count) {
  std::vector<std::string> lines = Lines(count, "\\Main");
  lines.push_back("\\\\");
  return lines;
}

class MenuParseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartConsole();
    ConsoleClear();
  }
  // The exit code and the console's rows 1 and 2 after a parse that must fail.
  void ExpectMenuError(const MenuDefinition& definition, uint8_t number) {
    ParsedMenu menu;
    try {
      ParseMenuDefinition(definition, menu);
      ADD_FAILURE() << "the definition was accepted; expected error " << int{number};
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 1);
      EXPECT_EQ(exit.reason, EndReason::Exit);
      // Row 1 must still be blank and the text must begin at column 1 of row 2, which holds only
      // if the console was cleared just before the parse.
      EXPECT_EQ(ScreenText(test.machine, 1, 1, 80), std::string(80, ' '));
      const std::string_view message = MenuErrorMessage(number);
      EXPECT_EQ(ScreenText(test.machine, 1, 2, static_cast<int>(message.size())), message);
    }
  }
  TestMachine test;
};

TEST(MenuErrorMessages, AreTheOriginalWordsAsTheyStand) {
  const std::vector<std::string_view> expected = {
      "Menu definiton must start with a Main (\"\\\") description",
      "Main menu definition must be at least 1 character",
      "Too many main menu picks.",
      "Too many sub-menu picks.",
      "No end of menu indicator found",
      "Must be at least two sub-menus",
      "Main menu will not fit in 80 characters",
      "No memory to save screen",
  };
  // Messages are numbered from 1 and the table from 0, hence number - 1. The fault cases below
  // provoke 1 to 6; in this file 7 and 8 are checked here alone.
  for (uint8_t number = 1; number <= 8; ++number) {
    EXPECT_EQ(MenuErrorMessage(number), expected[number - 1]) << int{number};
  }
  // Inside the parentheses: a double quote, one backslash, a double quote.
  EXPECT_NE(MenuErrorMessage(1).find("(\"\\\")"), std::string_view::npos);
}

struct ErrorCase {
  const char* name;
  std::vector<std::string> lines;
  uint8_t number;
};

TEST_F(MenuParseTest, EachFaultEndsWithItsMessageAndExitCodeOne) {
  std::vector<std::string> eleven_items = {"\\One"};
  for (const std::string& item : Lines(11, "Item ")) eleven_items.push_back(item);
  eleven_items.insert(eleven_items.end(), {"\\Two", "\\\\"});

  // Each case holds one deciding fault, and the order of the elements matters. In the last one the
  // lone backslash in element 2 gives error 2, although the end line after it would leave a single
  // main pick, which is error 6. An empty element is a fault only in first place; the next test
  // shows it skipped elsewhere.
  const std::vector<ErrorCase> cases = {
      {"element 1 empty, a main line after it", {"", "\\One", "\\Two", "\\\\"}, 1},
      {"element 1 an item", {"Item", "\\One", "\\Two", "\\\\"}, 1},
      {"a lone backslash", {"\\One", "\\", "\\Two", "\\\\"}, 2},
      {"eight main picks and the end line", MainLines(8), 3},
      {"an eleventh item", eleven_items, 4},
      {"the end line first", {"\\\\", "\\One", "\\Two", "\\\\"}, 5},
      {"sixty elements without an end line", Groups(60), 5},
      {"no end line before the empty rest", {"\\One", "\\Two"}, 5},
      {"one main pick", {"\\One", "Item", "\\\\"}, 6},
      {"the first fault decides", {"\\One", "\\", "\\\\", "", "Item"}, 2},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the message of the case before, which would otherwise still be on the screen that the
    // next check reads.
    ConsoleClear();
    ExpectMenuError(FromLines(c.lines), c.number);
  }
}

TEST_F(MenuParseTest, SkipsEmptyElementsAndStoresTitlesItemsAndWidths) {
  ParsedMenu menu;
  // Three elements follow the end line, among them a lone backslash that would be error 2 if it
  // were read. ItemWidth is the length of the longest item: "Save all" gives 8 over the 4 of
  // "Open", and a pick without items gives 0.
  ParseMenuDefinition(MakeDefinition({"\\File", "", "Open", "Save all", "", "\\Edit", "\\Help",
                                      "About", "\\\\", "Ignored", "\\", ""}),
                      menu);
  EXPECT_EQ(menu.MainCount, 3);
  EXPECT_EQ(menu.Slots[1].Title, "File");
  EXPECT_EQ(menu.Slots[1].ItemCount, 2);
  EXPECT_EQ(menu.Slots[1].Items[1], "Open");
  EXPECT_EQ(menu.Slots[1].Items[2], "Save all");
  EXPECT_EQ(menu.Slots[1].ItemWidth, 8);
  EXPECT_EQ(menu.Slots[2].Title, "Edit");
  EXPECT_EQ(menu.Slots[2].ItemCount, 0);
  EXPECT_EQ(menu.Slots[2].ItemWidth, 0);
  EXPECT_EQ(menu.Slots[3].ItemCount, 1);
  EXPECT_EQ(menu.Slots[3].ItemWidth, 5);
  EXPECT_EQ(menu.Slots[4].ItemCount, 0);
}

TEST_F(MenuParseTest, SevenMainPicksAndTenItemsAreAccepted) {
  // Both limits are met exactly: one pick with ten items plus six more picks makes seven. "Item
  // 10" is the longest item with 7 characters.
  std::vector<std::string> lines = {"\\One"};
  for (const std::string& item : Lines(10, "Item ")) lines.push_back(item);
  for (const std::string& main : Lines(6, "\\More")) lines.push_back(main);
  lines.push_back("\\\\");
  ParsedMenu menu;
  ParseMenuDefinition(FromLines(lines), menu);
  EXPECT_EQ(menu.MainCount, 7);
  EXPECT_EQ(menu.Slots[1].ItemCount, 10);
  EXPECT_EQ(menu.Slots[1].Items[10], "Item 10");
  EXPECT_EQ(menu.Slots[1].ItemWidth, 7);
  EXPECT_EQ(menu.Slots[7].Title, "More6");
}

TEST_F(MenuParseTest, TwoBackslashesWithMoreTextIsAMainLine) {
  ParsedMenu menu;
  // Only a line of exactly two backslashes ends the menu. Here the first backslash marks a main
  // line and the second stays in the title.
  ParseMenuDefinition(MakeDefinition({"\\\\X", "Item", "\\Two", "\\\\"}), menu);
  EXPECT_EQ(menu.MainCount, 2);
  EXPECT_EQ(menu.Slots[1].Title, "\\X");
  EXPECT_EQ(menu.Slots[1].ItemCount, 1);
}

TEST_F(MenuParseTest, AnEndLineInElement60IsFound) {
  // 59 elements make five full groups and a sixth of \Main6 with eight items, which leaves element
  // 60 for the end line.
  std::vector<std::string> lines = Groups(59);
  lines.push_back("\\\\");
  ParsedMenu menu;
  ParseMenuDefinition(FromLines(lines), menu);
  EXPECT_EQ(menu.MainCount, 6);
  EXPECT_EQ(menu.Slots[6].ItemCount, 8);
}

TEST_F(MenuParseTest, AParseStartsFromEmptySlots) {
  ParsedMenu menu;
  ParseMenuDefinition(MakeDefinition({"\\One", "a", "b", "c", "\\Two", "\\Three", "\\\\"}), menu);
  // Stands for what an earlier run left behind. The second parse has to clear it, because item 3
  // does not exist in the new list. Slot 3, filled by the first parse and unused by the second,
  // goes back to a title of one backslash rather than an empty one.
  menu.Slots[1].LastItem = 3;
  ParseMenuDefinition(MakeDefinition({"\\Solo", "\\Duo", "x", "\\\\"}), menu);
  EXPECT_EQ(menu.MainCount, 2);
  EXPECT_EQ(menu.Slots[1].ItemCount, 0);
  EXPECT_EQ(menu.Slots[1].LastItem, 0);
  EXPECT_EQ(menu.Slots[1].Items[1], "");
  EXPECT_EQ(menu.Slots[3].Title, "\\");
}

TEST(FindHotKeyTest, FirstCapitalLetterAndItsPosition) {
  struct Case {
    std::string_view text;
    char letter;
    uint8_t position;
  };
  for (const Case& c : {Case{"no capitals 123 !", ' ', 0}, Case{"", ' ', 0},
                        Case{"ab cd Fg", 'F', 7}, Case{"Zebra Alpha", 'Z', 1},
                        Case{"9 lives of X", 'X', 12}, Case{"\x8e\x99 umlauts", ' ', 0}}) {
    // Preset to a value no case expects, so a search that finds nothing must write 0 itself.
    // Positions count from 1: in "ab cd Fg" the F is character 7.
    uint8_t position = 99;
    EXPECT_EQ(FindHotKey(c.text, position), c.letter) << c.text;
    EXPECT_EQ(position, c.position) << c.text;
  }
}
}  // namespace
