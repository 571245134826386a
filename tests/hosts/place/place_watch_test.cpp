// The place read off screens made cell by cell on a test machine, against
// a data file of the test's own.
#include "hosts/place/place_watch.h"

#include <gtest/gtest.h>

#include "support/cell_screen.h"
#include "support/crafted_data_file.h"
#include "support/fake_host.h"

namespace {
constexpr uint8_t kHighlight = 0x3F, kSide = 0xBA, kCorner = 0xC9;

std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return lines;
}

// The menu on section `section` (1 to 3 of the bar's six; 0: nothing
// highlighted on the bar) and item `item` of its list (0: no list open).
CellScreen Menu(int section, int item) {
  CellScreen cells;
  cells.Put(0, 0, std::string(1, static_cast<char>(kCorner)))
      .Put(0, 1, "\xBA  One  Two  Three  Four  Five  Six");
  if (section > 0) cells.Colour(3 + 5 * (section - 1), 1, 3, kHighlight);
  if (item > 0) {
    cells.PutDown(11, 4, 14, kSide).PutDown(35, 4, 14, kSide).Colour(12, 3 + item, 23, kHighlight);
  }
  return cells;
}

// The viewer: the frame's "Title" and the window's rows, each ended by
// `fill` out to the window's width.
CellScreen Viewer(const std::vector<std::string>& window, char fill = ' ') {
  CellScreen cells;
  cells.Put(10, 2, "Title");
  for (std::size_t row = 0; row < window.size(); ++row) {
    cells.Put(8, 6 + static_cast<int>(row),
              window[row] + std::string(63 - window[row].size(), fill));
  }
  return cells;
}

class PlaceWatchTest : public ::testing::Test {
 protected:
  // Shows the screen (a picture where none) and looks at it.
  bool Look(const std::optional<CellScreen>& screen) {
    test.machine.video.mode = screen ? 3 : kGraphicsMode;
    if (screen) screen->Poke();
    return watch.Look(test.machine);
  }

  // Section 1: a 40-line article and a short one; section 2: an article of
  // 800 lines, of which the reader keeps 750.
  PlaceWatch watch{
      CraftDataFile({{"\\One", {{"A", CrLines(Numbered("a ", 1, 40))}, {"B", CrLines({"b"})}}},
                     {"\\Two", {{"C", CrLines(Numbered("c ", 1, 800))}}}})};
  TestMachine test{false, NoScript{}};
};

TEST_F(PlaceWatchTest, FollowsTheArticleLineByLineAndKeepsTheLineWhereItCannotTell) {
  struct Step {
    const char* what;
    std::optional<CellScreen> screen;
    bool changed;
    std::optional<ReaderPlace> place;
  };
  CellScreen bar_changed = Viewer(Numbered("a ", 5, 21));
  bar_changed.Put(74, 10, "\xDB");
  const Step steps[] = {
      {"an article before any menu", Viewer(Numbered("a ", 1, 17)), false, std::nullopt},
      {"the menu on the first entry", Menu(1, 1), false, std::nullopt},
      {"its article at the top", Viewer(Numbered("a ", 1, 17)), true, ReaderPlace{1, 1, 0}},
      {"four lines down", Viewer(Numbered("a ", 5, 21)), true, ReaderPlace{1, 1, 5}},
      {"the same lines, the scroll bar changed", bar_changed, false, ReaderPlace{1, 1, 5}},
      {"lines the article does not have", Viewer(Numbered("x ", 1, 17)), false,
       ReaderPlace{1, 1, 5}},
      {"rows ended by NULs", Viewer(Numbered("a ", 7, 23), '\0'), true, ReaderPlace{1, 1, 7}},
      {"a picture is the entry highlighted", std::nullopt, true, ReaderPlace{1, 1, 0}},
      {"the menu again", Menu(2, 1), true, std::nullopt},
      {"a bar with no list keeps the entry last highlighted", Menu(1, 0), false, std::nullopt},
      {"and a list with nothing on the bar", Menu(0, 2), false, std::nullopt},
      {"the last top line the reader keeps", Viewer(Numbered("c ", 734, 750)), true,
       ReaderPlace{2, 1, 734}},
      {"lines past those", Viewer(Numbered("c ", 751, 767)), false, ReaderPlace{2, 1, 734}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Look(step.screen), step.changed) << step.what;
    EXPECT_EQ(watch.Place(), step.place) << step.what;
  }
}

// The lines are found as the reader shows them: a zero byte in a line is
// not shown, and a line longer than the window shows its first 63
// characters.
TEST_F(PlaceWatchTest, FindsTheLinesAsTheReaderCutsThem) {
  std::vector<std::string> article = Numbered("d ", 1, 30);
  article[2] = std::string("d \0" "3", 4);
  article[3] = "d 4 " + std::string(70, 'x');
  PlaceWatch cut(CraftDataFile({{"\\One", {{"D", CrLines(article)}}}}));
  test.machine.video.mode = 3;
  Menu(1, 1).Poke();
  cut.Look(test.machine);
  std::vector<std::string> shown = Numbered("d ", 3, 19);
  shown[1] = "d 4 " + std::string(59, 'x');
  Viewer(shown).Poke();
  EXPECT_TRUE(cut.Look(test.machine));
  EXPECT_EQ(cut.Place(), (ReaderPlace{1, 1, 3}));
}

// An entry the data file does not have shows no lines to find: the place
// is the entry's top.
TEST_F(PlaceWatchTest, AnEntryTheFileLacksIsReadAtItsTop) {
  struct Case {
    const char* what;
    std::string file;
    int section, item;
  };
  const Case cases[] = {
      {"a section past the index", CraftDataFile({{"\\One", {{"A", CrLines({"a"})}}}}), 3, 1},
      {"an item past the section's", CraftDataFile({{"\\One", {{"A", CrLines({"a"})}}}}), 1, 5},
      {"a file too short for an index", "", 1, 1},
  };
  test.machine.video.mode = 3;
  for (const Case& c : cases) {
    PlaceWatch lacking(c.file);
    Menu(c.section, c.item).Poke();
    lacking.Look(test.machine);
    Viewer(Numbered("a ", 5, 21)).Poke();
    EXPECT_TRUE(lacking.Look(test.machine)) << c.what;
    EXPECT_EQ(lacking.Place(), (ReaderPlace{c.section, c.item, 0})) << c.what;
    Viewer(Numbered("a ", 6, 22)).Poke();
    EXPECT_FALSE(lacking.Look(test.machine)) << c.what << ", scrolled";
    EXPECT_EQ(lacking.Place(), (ReaderPlace{c.section, c.item, 0})) << c.what << ", scrolled";
  }
}
}  // namespace
