// Taps and swipes over the reader's own screens, as the headless reader's
// snapshots give them.
#include "hosts/web/touch_gestures.h"

#include <gtest/gtest.h>

#include "support/dump_reader.h"
#include "support/fake_host.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// Scan code first, then character; the arrows type no character, so theirs is 0.
const KeyPair kLeft{0x4B, 0}, kRight{0x4D, 0}, kUp{0x48, 0}, kDown{0x50, 0}, kEnter{0x1C, 0x0D};

// The title picture, the Reader menu on its second entry, and that entry's
// article, each put back on a test machine's screen.
class TouchGestures : public ::testing::Test {
 protected:
  // The values index records, so their order must follow the three snaps in the key script below.
  enum Screen { kTitle, kMenu, kArticle };

  static void SetUpTestSuite() {
    TempDir dir;
    CopySampleIssue(dir.path());
    const std::string dump = dir.File("dump.jsonl");
    // The first snap comes before a key is pressed, the second after Right and Down have moved the
    // menu's highlight, and the third after Enter has opened the entry.
    const ProcessResult run =
        RunReaderHeadless(dir.path(), {"--keys=snap Space Right Down wait:300 snap Enter snap", "--dump=" + dump});
    // A failed assertion returns from here with records still empty, which is why Show checks the
    // size before it indexes.
    ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 124) << run.err;
    records = ReadDump(dump);
  }
  static void TearDownTestSuite() { records.clear(); }

  // Rewrites the mode and all 80 by 25 cells, so nothing of the screen from the case before is
  // left.
  void Show(Screen screen) {
    ASSERT_GE(records.size(), 3u);
    const nlohmann::json& record = records[screen];
    test.machine.video.mode = static_cast<uint8_t>(record["mode"].get<int>());
    for (int row = 0; row < 25; ++row) {
      const std::string chars = DumpRowBytes(record["chars"][row]), attrs = DumpRowBytes(record["attrs"][row]);
      for (int column = 0; column < 80; ++column) {
        PokeScreenCell(column, row, static_cast<uint8_t>(chars[column]), static_cast<uint8_t>(attrs[column]));
      }
    }
  }

  // The cell travels in dx and dy, counted from 0. It may lie off the screen, as -1 or 80 do.
  static PageEvent Tap(int column, int row) {
    PageEvent event;
    event.kind = PageEvent::Kind::Tap;
    event.dx = column;
    event.dy = row;
    return event;
  }
  // Negative rows mean the finger moved up, which scrolls the text on: -3 gives three Downs, 2
  // gives two Ups.
  static PageEvent Swipe(int rows) {
    PageEvent event;
    event.kind = PageEvent::Kind::Swipe;
    event.dy = rows;
    return event;
  }

  // Shared by the tests of the suite, so that the reader runs once for them.
  inline static std::vector<nlohmann::json> records;
  TestMachine test{false, NoScript{}};
};

TEST_F(TouchGestures, AreTheKeysThatReachWhatTheFingerTouched) {
  struct Case {
    const char* what;
    Screen screen;
    PageEvent gesture;
    std::vector<KeyPair> keys;
  };
  // On the menu the highlighted section covers column 16 and the highlighted entry is on row 5. A
  // tap on the list moves there and opens: row 8 is 8 - 5 = 3 Downs, then Enter. A tap on the bar
  // only moves, with no Enter.
  const Case cases[] = {
      {"tap on the title picture", kTitle, Tap(40, 12), {kEnter}},
      {"swipe on the title picture", kTitle, Swipe(-3), {}},
      {"tap on the bar, before the highlighted section", kMenu, Tap(5, 1), {kLeft}},
      {"tap on the bar, four sections on", kMenu, Tap(46, 1), {kRight, kRight, kRight, kRight}},
      {"tap on the highlighted section", kMenu, Tap(16, 1), {}},
      {"tap on a list entry above the highlighted one", kMenu, Tap(20, 4), {kUp, kEnter}},
      {"tap on the highlighted list entry", kMenu, Tap(20, 5), {kEnter}},
      {"tap on the last list entry", kMenu, Tap(20, 8), {kDown, kDown, kDown, kEnter}},
      {"tap on the logo", kMenu, Tap(60, 12), {}},
      {"tap left of the screen", kMenu, Tap(-1, 4), {}},
      {"tap right of the screen", kMenu, Tap(80, 4), {}},
      {"tap above the screen", kMenu, Tap(20, -1), {}},
      {"tap below the screen", kMenu, Tap(20, 25), {}},
      {"swipe in the menu", kMenu, Swipe(-2), {}},
      {"finger up in an article", kArticle, Swipe(-3), {kDown, kDown, kDown}},
      {"finger down in an article", kArticle, Swipe(2), {kUp, kUp}},
      {"swipe of no row", kArticle, Swipe(0), {}},
      {"tap in an article", kArticle, Tap(20, 12), {}},
      {"a key is no gesture", kMenu, PageEvent{}, {}},
  };
  for (const Case& c : cases) {
    Show(c.screen);
    EXPECT_EQ(GestureKeys(test.machine, c.gesture), c.keys) << c.what;
  }
}

// Where the screen shows no highlight to count from, a tap gives no keys.
TEST_F(TouchGestures, WithNothingHighlightedATapGivesNothing) {
  const uint8_t highlight = 0x3F;
  struct Case {
    const char* what;
    int row;  // whose highlight goes
    PageEvent gesture;
  };
  // With their highlights in place these same two taps give four Rights, and three Downs with
  // Enter, in the test above.
  const Case cases[] = {
      {"tap on the bar with no section highlighted", 1, Tap(46, 1)},
      {"tap on the list with no entry highlighted", 5, Tap(20, 8)},
  };
  for (const Case& c : cases) {
    Show(kMenu);
    for (int column = 0; column < 80; ++column) {
      // ScreenAttr and ScreenChar count cells from 1, PokeScreenCell from 0.
      if (ScreenAttr(test.machine, column + 1, c.row + 1) == highlight) {
        // The character is put back as it was, so only the highlight is gone.
        PokeScreenCell(column, c.row, ScreenChar(test.machine, column + 1, c.row + 1), 0x0F);
      }
    }
    EXPECT_EQ(GestureKeys(test.machine, c.gesture), std::vector<KeyPair>{}) << c.what;
  }
}
}  // namespace
