#include "hosts/web/web_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/pc_facts.h"
#include "pc/video_mode.h"
#include "formats/data_file_format.h"
#include "support/cell_screen.h"
#include "support/crafted_data_file.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace {
// The page as the host sees it: what it was shown, the events it holds, and
// how long each wait would have given the browser.
class FakePage : public WebPage {
 public:
  struct Shown {
    FrameRect changed;
    int width;
  };
  void Show(const RgbImage& frame, const FrameRect& changed) override {
    shown.push_back({changed, frame.width});
    last = frame;
  }
  std::optional<PageEvent> TakeEvent() override {
    if (events.empty()) return std::nullopt;
    PageEvent event = events.front();
    events.pop_front();
    return event;
  }
  // The host's clock is real: a timed wait takes its time. A wait for an
  // event gets what on_wait gives it, or ends the test's wait.
  struct WaitsForever {};
  void Wait(std::optional<uint64_t> timeout_us) override {
    waits.push_back(timeout_us);
    if (timeout_us) std::this_thread::sleep_for(std::chrono::microseconds(*timeout_us));
    if (on_wait) on_wait();
    if (!timeout_us && events.empty()) throw WaitsForever{};
  }

  void Tell(const std::string& screen_text, const std::string& summary, const std::string&,
            const std::string& article) override {
    told.push_back(screen_text);
    summaries.push_back(summary);
    articles.push_back(article);
  }
  void TellIssue(const std::string& text, const std::string& json) override {
    issues.push_back({text, json});
  }

  std::vector<Shown> shown;
  std::vector<std::string> told, summaries, articles;
  std::vector<std::pair<std::string, std::string>> issues;
  RgbImage last;
  std::deque<PageEvent> events;
  std::vector<std::optional<uint64_t>> waits;
  std::function<void()> on_wait;
};

PageEvent Key(const char* code, const char* key) {
  PageEvent event;
  event.code = code;
  event.key = key;
  return event;
}

class WebHostTest : public ::testing::Test {
 protected:
  void HideCursor() {
    machine.video.cursor_start = 14;
    machine.video.cursor_end = 13;
  }

  FakePage page;
  WebHost host{page, true};
  Machine machine{host};
  MachineBinding binding{machine};
};

TEST_F(WebHostTest, OnlyTheChangedCellsAreShownAndAtMostOnceARetrace) {
  HideCursor();
  host.Present(machine);
  ASSERT_EQ(page.shown.size(), 1u);
  EXPECT_EQ(page.shown[0].changed, (FrameRect{0, 0, kTextFrameWidth, kTextFrameHeight}));
  EXPECT_EQ(page.shown[0].width, kTextFrameWidth);

  PokeScreenCell(5, 3, 'x');
  PokeScreenCell(70, 4, 'y');
  PokeScreenCell(0, 20, 'z');
  host.Present(machine);  // too soon after the last frame
  EXPECT_EQ(page.shown.size(), 1u);
  // The wait gives the browser the time until the next frame may be drawn,
  // draws it (rows 3 and 4 in one piece, columns 5 to 70 of them; row 20
  // in another, its first cell), and then waits
  // for an event alone.
  EXPECT_THROW(host.WaitForInput(machine, std::nullopt), FakePage::WaitsForever);
  ASSERT_EQ(page.waits.size(), 2u);
  ASSERT_TRUE(page.waits[0].has_value());
  EXPECT_FALSE(page.waits[1].has_value());
  EXPECT_LE(*page.waits[0], 1'000'000u / 70);
  ASSERT_EQ(page.shown.size(), 3u);
  EXPECT_EQ(page.shown[1].changed,
            (FrameRect{5 * kTextCellWidth, 3 * kTextCellHeight, 66 * kTextCellWidth, 2 * kTextCellHeight}));
  EXPECT_EQ(page.shown[2].changed, (FrameRect{0, 20 * kTextCellHeight, kTextCellWidth, kTextCellHeight}));
}

TEST_F(WebHostTest, AnIdleScreenWaitsForAnEventWithNoTimeout) {
  HideCursor();
  host.Present(machine);
  page.on_wait = [&] { page.events.push_back(Key("KeyA", "a")); };
  host.WaitForInput(machine, std::nullopt);
  EXPECT_EQ(page.waits, (std::vector<std::optional<uint64_t>>{std::nullopt}));
  ASSERT_EQ(machine.keyboard.size(), 1u);
  EXPECT_EQ(machine.keyboard.front(), (KeyPair{0x1E, 'a'}));
}

TEST_F(WebHostTest, KeysAndTheLockedPointerReachTheMachine) {
  page.events.push_back(Key("ArrowDown", "ArrowDown"));
  page.events.push_back(Key("ShiftLeft", "Shift"));
  page.events.push_back(Key("KeyQ", "a"));
  const int x = machine.mouse.x, y = machine.mouse.y;
  PageEvent motion;
  motion.kind = PageEvent::Kind::MouseMotion;
  motion.dx = 144;
  motion.dy = 80;
  motion.picture_width = 1440;
  motion.picture_height = 800;
  page.events.push_back(motion);
  PageEvent press;
  press.kind = PageEvent::Kind::MouseButton;
  press.button = 1;
  press.down = true;
  page.events.push_back(press);
  host.PumpInput(machine);
  EXPECT_EQ(std::vector<KeyPair>(machine.keyboard.begin(), machine.keyboard.end()),
            (std::vector<KeyPair>{{0x50, 0}, {0x1E, 'a'}}));
  EXPECT_EQ(machine.mouse.x, x + 64);
  EXPECT_EQ(machine.mouse.y, y + 20);
  EXPECT_EQ(machine.mouse.buttons, 2);
}

// A gesture's keys are typed one each time the program looks for a key,
// not all at once into the buffer.
TEST_F(WebHostTest, AGesturesKeysAreTypedOneAtEachLookForAKey) {
  machine.video.mode = kGraphicsMode;
  PageEvent tap;
  tap.kind = PageEvent::Kind::Tap;
  PageEvent swipe;
  swipe.kind = PageEvent::Kind::Swipe;
  swipe.dy = -2;
  page.events = {tap, swipe, tap};
  host.PumpInput(machine);
  EXPECT_TRUE(machine.keyboard.empty());
  host.InputWanted(machine, InputSource::Mouse);
  EXPECT_TRUE(machine.keyboard.empty());
  const KeyPair enter{0x1C, 0x0D};
  for (int look = 0; look < 3; ++look) host.InputWanted(machine, InputSource::Keyboard);
  EXPECT_EQ(std::vector<KeyPair>(machine.keyboard.begin(), machine.keyboard.end()),
            (std::vector<KeyPair>{enter, enter}));
}

// The page's text view and screen reader are told the screen's text when
// the program waits for a key, and only when it changed.
TEST_F(WebHostTest, ThePageIsToldTheScreensTextWhenItChanged) {
  HideCursor();
  page.on_wait = [&] { page.events.push_back(Key("KeyA", "a")); };
  PokeScreenCell(0, 0, 'A');
  host.WaitForInput(machine, std::nullopt);
  host.WaitForInput(machine, std::nullopt);
  ASSERT_EQ(page.told.size(), 1u);
  EXPECT_EQ(page.told[0][0], 'A');
  PokeScreenCell(1, 0, 'B');
  host.WaitForInput(machine, std::nullopt);
  ASSERT_EQ(page.told.size(), 2u);
  EXPECT_EQ(page.told[1].substr(0, 2), "AB");
  machine.video.mode = kGraphicsMode;  // a picture has no text
  host.WaitForInput(machine, std::nullopt);
  ASSERT_EQ(page.told.size(), 3u);
  EXPECT_EQ(page.told[2], "");
}

// Without a mouse the pointer's events are nobody's; with one, a move too
// small for a mickey and a button the driver has not are dropped.
TEST(WebHostMouse, EventsTheMouseCannotGiveAreDropped) {
  PageEvent small_move;
  small_move.kind = PageEvent::Kind::MouseMotion;
  small_move.dx = 1;
  small_move.picture_width = 1440;
  small_move.picture_height = 800;
  PageEvent middle;
  middle.kind = PageEvent::Kind::MouseButton;
  middle.button = 2;
  middle.down = true;
  PageEvent right = middle;
  right.button = 1;
  PageEvent big_move = small_move;
  big_move.dx = 144;
  PageEvent down_move = small_move;
  down_move.dx = 0;
  down_move.dy = 80;
  PageEvent no_button = middle;
  no_button.button = -1;
  for (const bool mouse : {false, true}) {
    FakePage page;
    WebHost host{page, mouse};
    Machine machine{host};
    MachineBinding binding{machine};
    const int x = machine.mouse.x;
    const int y = machine.mouse.y;
    page.events = {small_move, middle, no_button};
    host.PumpInput(machine);
    EXPECT_EQ(machine.mouse.x, x) << mouse;
    EXPECT_EQ(machine.mouse.buttons, 0) << mouse;
    page.events = {right, big_move, down_move};
    host.PumpInput(machine);
    EXPECT_EQ(machine.mouse.buttons, mouse ? 2 : 0) << mouse;
    EXPECT_EQ(machine.mouse.x, mouse ? x + 64 : x) << mouse;
    EXPECT_EQ(machine.mouse.y, mouse ? y + 20 : y) << mouse;
  }
}

TEST_F(WebHostTest, TheFinalScreenIsShownWholeAtOnce) {
  HideCursor();
  host.Present(machine);
  PokeScreenCell(0, 0, 'S');
  host.Finish(machine);  // however soon after the last frame
  ASSERT_EQ(page.shown.size(), 2u);
  EXPECT_EQ(page.shown[1].changed, (FrameRect{0, 0, kTextFrameWidth, kTextFrameHeight}));
}

// A palette change alone is the whole frame anew.
TEST_F(WebHostTest, ANewPaletteIsShownWhole) {
  HideCursor();
  machine.clock.MakeVirtual();
  PokeScreenCell(4, 2, 'A', 0x1E);
  host.Present(machine);
  ASSERT_EQ(page.shown.size(), 1u);
  const RgbImage before = page.last;
  machine.video.dac[1 * 3 + 2] = 0;  // blue, the cell's background, goes black
  machine.clock.AdvanceTo(kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(page.shown.size(), 2u);
  EXPECT_EQ(page.shown[1].changed, (FrameRect{0, 0, kTextFrameWidth, kTextFrameHeight}));
  EXPECT_FALSE(page.last.rgb == before.rgb);
}

// With the issue in the current folder the page is told it once, and with
// each screen of an article the article whole; a change of colours alone
// tells it nothing.
TEST_F(WebHostTest, ThePageIsToldTheIssueAndTheArticleOnTheScreen) {
  const TempDir dir;
  const std::vector<std::string> lines = {"The title", "The subject", "The author", "body"};
  dir.Write(std::string(kDataFileName),
            CraftDataFile({{"\\One", {{"A", CrLines(lines)}}}, {"\\Two", {{"B", "T\rS\rA\r"}}}}));
  HideCursor();
  page.on_wait = [&] { page.events.push_back(Key("KeyA", "a")); };
  CellScreen viewer;
  viewer.Put(10, 2, "Title").Put(8, 3, "Subject").Put(9, 4, "Author");
  for (int n = 0; n < 3; ++n) viewer.Put(18, 2 + n, lines[n]);
  for (int row = 0; row < 4; ++row) viewer.Put(8, 6 + row, lines[row]);
  viewer.Poke();
  host.WaitForInput(machine, std::nullopt);
  ASSERT_EQ(page.issues.size(), 1u);
  EXPECT_TRUE(page.issues[0].first.starts_with("One\n===\n\nA\n-\n\nTitle: The title\n"))
      << page.issues[0].first;
  EXPECT_NE(page.issues[0].second.find("\"The subject\""), std::string::npos)
      << page.issues[0].second;
  ASSERT_EQ(page.articles.size(), 1u);
  EXPECT_EQ(page.articles[0],
            "Title: The title\nSubject: The subject\nAuthor: The author\n\nThe title\nThe subject\n"
            "The author\nbody\n");
  EXPECT_EQ(page.summaries[0], "Article: The title");

  PokeScreenCell(8, 9, 'b', 0x0F);
  host.WaitForInput(machine, std::nullopt);
  EXPECT_EQ(page.told.size(), 1u) << "the same text in other colours";

  machine.video.mode = kGraphicsMode;
  host.WaitForInput(machine, std::nullopt);
  ASSERT_EQ(page.told.size(), 2u);
  EXPECT_EQ(page.told[1], "");
  EXPECT_EQ(page.articles[1], "") << "a picture is no article";
  EXPECT_EQ(page.issues.size(), 1u);
}
}  // namespace
