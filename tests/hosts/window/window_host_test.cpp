#include "hosts/window/window_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "fake_window_screen.h"
#include "pc/clock.h"
#include "hosts/input/issue_file.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/program_exit.h"
#include "pc/video_mode.h"
#include "support/cpu_time.h"
#include "support/fake_host.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                  bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event event = KeyDown(scancode, sym);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event Motion(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

SDL_Event Button(uint8_t button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

// SDL's event queue needs no display; the host reads it as in the window.
class WindowHostTest : public ::testing::Test {
 protected:
  WindowHostTest() { SDL_Init(SDL_INIT_EVENTS); }
  ~WindowHostTest() override { SDL_Quit(); }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void HideCursor() {
    machine.video.cursor_start = 14;
    machine.video.cursor_end = 13;
  }
  std::vector<KeyPair> Keys() const { return {machine.keyboard.begin(), machine.keyboard.end()}; }

  TempDir directory;
  FakeWindowScreen screen;
  WindowHost host{screen, {true, directory.path()}};
  Machine machine{host};
  MachineBinding binding{machine};
};

TEST_F(WindowHostTest, KeyPressesReachTheKeyboardAsBiosPairsAndHotkeysDoNot) {
  Push(KeyDown(SDL_SCANCODE_A, SDLK_a));
  Push(KeyUp(SDL_SCANCODE_A, SDLK_a));
  Push(KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true));  // held down: the key repeats
  Push(KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  Push(KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true));
  Push(KeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT));
  Push(KeyDown(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT));
  Push(KeyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE));  // the BIOS gives nothing for it
  host.PumpInput(machine);
  EXPECT_EQ(Keys(), (std::vector<KeyPair>{{0x1E, 'a'}, {0x1E, 'a'}, {0x0F, 0}}));
  EXPECT_EQ(screen.fullscreen_toggles, 1);
  EXPECT_TRUE(directory.Exists("ormnews-001.png"));
  EXPECT_TRUE(screen.pointer_grab);
  EXPECT_NE(screen.title.find("Ctrl+Alt+G"), std::string::npos);
  Push(KeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_RCTRL | KMOD_RALT));
  host.PumpInput(machine);
  EXPECT_TRUE(directory.Exists("ormnews-002.png"));
  EXPECT_FALSE(screen.pointer_grab);
  // Ctrl+F5 too, and the title says where.
  Push(KeyDown(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL));
  host.PumpInput(machine);
  EXPECT_TRUE(directory.Exists("ormnews-003.png"));
  EXPECT_EQ(screen.title, "ormnews - saved " + directory.File("ormnews-003.png"));
  EXPECT_EQ(Keys().size(), 3u);
}

TEST_F(WindowHostTest, CtrlBreakEmptiesTheBufferAsTheBiosDoes) {
  Push(KeyDown(SDL_SCANCODE_X, SDLK_x));
  Push(KeyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL));
  host.PumpInput(machine);
  EXPECT_EQ(Keys(), (std::vector<KeyPair>{kCtrlBreakPair}));
  EXPECT_TRUE(machine.console.break_pending);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  for (SDL_Event event : {WindowEvent(SDL_WINDOWEVENT_CLOSE), SDL_Event{SDL_QUIT}}) {
    Push(event);
    try {
      host.WaitForInput(machine, std::nullopt);
      ADD_FAILURE() << "the wait went on after the window closed";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
      EXPECT_EQ(exit.reason, EndReason::WindowClosed);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  Push(SDL_Event{SDL_QUIT});
  EXPECT_THROW(host.PumpInput(machine), ProgramExit);
}

SDL_Event Drop(const std::string& path) {
  SDL_Event event{};
  event.type = SDL_DROPFILE;
  event.drop.file = SDL_strdup(path.c_str());
  return event;
}

// A folder dropped asks for the issue it holds; what is no issue is said
// in the title and the issue being read goes on.
TEST_F(WindowHostTest, ADroppedIssueAsksForTheReaderToStartAgainOnIt) {
  CopySampleIssue(directory.path());
  Push(Drop(directory.path()));
  try {
    host.PumpInput(machine);
    ADD_FAILURE() << "the drop was not taken";
  } catch (const OpenIssueRequest& request) {
    EXPECT_EQ(request.data_file, directory.path() + "/NEWS0009.ORM");
  }
  EXPECT_EQ(screen.title, "ormnews");
  Push(Drop(directory.path() + "/missing.orm"));
  EXPECT_NO_THROW(host.PumpInput(machine));
  EXPECT_EQ(screen.title, "ormnews - there is no issue at " + directory.path() + "/missing.orm: No such file or directory");
  // A file that is there but is no issue is named as it was dropped, with what is wrong.
  directory.Write("notes.txt", "issue");
  Push(Drop(directory.path() + "/notes.txt"));
  EXPECT_NO_THROW(host.PumpInput(machine));
  EXPECT_EQ(screen.title, "ormnews - " + directory.path() + "/notes.txt is not an issue: it has 5 bytes, too few to hold an index");
  // A drop without a name is no issue either.
  SDL_Event unnamed{};
  unnamed.type = SDL_DROPFILE;
  Push(unnamed);
  EXPECT_NO_THROW(host.PumpInput(machine));
  EXPECT_EQ(screen.title.rfind("ormnews - there is no issue at ", 0), 0u) << screen.title;
  // With the pointer held, the title that says so comes back with the new issue.
  Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT));
  host.PumpInput(machine);
  Push(Drop(directory.path()));
  EXPECT_THROW(host.PumpInput(machine), OpenIssueRequest);
  EXPECT_EQ(screen.title, "ormnews - Ctrl+Alt+G lets the pointer go");
}

TEST_F(WindowHostTest, MouseMotionMovesTheDriversPointerAcrossThePictureAndButtonsPass) {
  ASSERT_TRUE(host.HasMouse());
  ASSERT_TRUE(machine.mouse.installed);
  const int x = machine.mouse.x, y = machine.mouse.y;
  // The picture is 1440 x 800 window pixels: 640 x 200 of the driver's.
  Push(Motion(144, 80));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.x, x + 64);
  EXPECT_EQ(machine.mouse.y, y + 20);
  screen.picture = {40, 0, 720, 400};
  Push(Motion(-72, -40));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.x, x);
  EXPECT_EQ(machine.mouse.y, y);
  // Up or down alone moves the pointer up or down alone.
  Push(Motion(0, 40));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.x, x);
  EXPECT_EQ(machine.mouse.y, y + 20);
  Push(Motion(0, -40));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.y, y);
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_MIDDLE, true));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.buttons, 1);
  EXPECT_EQ(machine.mouse.presses[0], 1);
  Push(Button(SDL_BUTTON_LEFT, false));
  Push(Button(SDL_BUTTON_RIGHT, true));
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.buttons, 2);
}

TEST(WindowHostWithoutMouse, HasNoMouseAndIgnoresThePointer) {
  SDL_Init(SDL_INIT_EVENTS);
  TempDir directory;
  FakeWindowScreen screen;
  WindowHost host(screen, {false, directory.path()});
  Machine machine(host);
  MachineBinding binding(machine);
  EXPECT_FALSE(host.HasMouse());
  EXPECT_FALSE(machine.mouse.installed);
  const int x = machine.mouse.x;
  SDL_Event motion = Motion(500, 0);
  SDL_PushEvent(&motion);
  SDL_Event press = Button(SDL_BUTTON_LEFT, true);
  SDL_PushEvent(&press);
  SDL_Event grab = KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT);
  SDL_PushEvent(&grab);
  host.PumpInput(machine);
  EXPECT_EQ(machine.mouse.x, x);
  EXPECT_EQ(machine.mouse.buttons, 0);
  EXPECT_FALSE(screen.pointer_grab);
  SDL_Quit();
}

// The host takes its time from the machine's clock: made virtual, it lets
// the test look at the microseconds either side of the frame's interval.
TEST_F(WindowHostTest, FramesAreDrawnWhenTheScreenChangesAndAtMostOnceARetrace) {
  machine.clock.MakeVirtual();
  HideCursor();
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 1u);
  EXPECT_TRUE(screen.shown[0].whole);
  EXPECT_EQ(screen.last_frame.width, kTextFrameWidth);
  machine.clock.AdvanceTo(1000);
  host.Present(machine);
  EXPECT_EQ(screen.shown.size(), 1u);

  PokeScreenCell(0, 3, 'x');
  machine.clock.AdvanceTo(kFramePeriodUs - 1000);
  host.Present(machine);  // too soon after the last frame
  EXPECT_EQ(screen.shown.size(), 1u);
  machine.clock.AdvanceTo(kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 2u);
  EXPECT_FALSE(screen.shown[1].whole);
  EXPECT_EQ(screen.shown[1].changed, (std::vector<PictureRect>{{0, 48, 9, 16}}));

  // Only the changed cells go to the screen; rows below with the same
  // columns in one piece.
  PokeScreenCell(2, 5, 'y');
  PokeScreenCell(2, 6, 'y');
  PokeScreenCell(10, 20, 'z');
  PokeScreenCell(12, 20, 'z');
  machine.clock.AdvanceTo(2 * kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 3u);
  EXPECT_EQ(screen.shown[2].changed,
            (std::vector<PictureRect>{{18, 80, 9, 32}, {90, 320, 27, 16}}));
  // The same columns in rows apart, and in the next row other columns: each its own.
  PokeScreenCell(7, 4, 'w');
  PokeScreenCell(7, 9, 'w');
  PokeScreenCell(8, 10, 'w');
  machine.clock.AdvanceTo(3 * kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 4u);
  EXPECT_EQ(screen.shown[3].changed,
            (std::vector<PictureRect>{{63, 64, 9, 16}, {63, 144, 9, 16}, {72, 160, 9, 16}}));
}

// The steps of a fade change the DAC alone: the frame drawn stays, in new
// colours, and shows what drawing it all again would.
TEST_F(WindowHostTest, ADacStepShowsTheFrameDrawnInItsNewColours) {
  machine.clock.MakeVirtual();
  PokeScreenCell(4, 2, 'A', 0x1E);
  PokeScreenCell(5, 2, 0xC4, 0x4F);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 1u);
  const std::vector<uint8_t> drawn = screen.last_frame.index;
  const auto shows_what_the_machine_does = [&] {
    return screen.LastFrameRgb() == RasteriseFrame(FrameWatch::Input(machine, machine.clock.NowUs())).rgb;
  };
  EXPECT_TRUE(shows_what_the_machine_does());

  for (uint8_t& level : machine.video.dac) level = static_cast<uint8_t>(level / 2);
  machine.clock.AdvanceTo(kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 2u);
  EXPECT_TRUE(screen.shown[1].changed.empty());
  EXPECT_TRUE(screen.last_frame.index == drawn);
  EXPECT_TRUE(shows_what_the_machine_does());

  // A step that also writes a cell draws that cell anew, and all in the new colours.
  machine.video.dac[1 * 3 + 2] = 0;
  PokeScreenCell(4, 2, 'B', 0x1E);
  machine.clock.AdvanceTo(2 * kFramePeriodUs);
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 3u);
  EXPECT_FALSE(screen.last_frame.index == drawn);
  EXPECT_TRUE(shows_what_the_machine_does());
}

// On the real clock: a change found too soon is drawn by the wait that
// follows, when its time comes.
TEST_F(WindowHostTest, AChangePutOffIsDrawnByTheWaitThatFollows) {
  HideCursor();
  const uint64_t first_look_us = machine.clock.NowUs();
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 1u);
  PokeScreenCell(0, 3, 'x');
  host.Present(machine);
  // A loaded machine may have taken a frame's time since the first look;
  // then the change may rightly have been drawn at once.
  if (machine.clock.NowUs() - first_look_us < kFramePeriodUs - 1000) {
    EXPECT_EQ(screen.shown.size(), 1u) << "a second frame within a retrace";
  }
  const auto start = steady_clock::now();
  host.WaitForInput(machine, machine.clock.NowUs() + 40'000);
  EXPECT_GE(steady_clock::now() - start, milliseconds(39));
  ASSERT_EQ(screen.shown.size(), 2u);
  EXPECT_EQ(screen.shown[1].changed, (std::vector<PictureRect>{{0, 48, 9, 16}}));
}

// What spoils the window's picture draws it whole again at once; a window
// moved keeps it; before the first frame there is nothing to draw again.
TEST_F(WindowHostTest, ExposedWindowIsDrawnWholeAgain) {
  Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  host.PumpInput(machine);
  EXPECT_EQ(screen.invalidations, 1);
  EXPECT_TRUE(screen.shown.empty());
  HideCursor();
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 1u);
  int invalidations = screen.invalidations;
  for (const SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED,
                                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
    SCOPED_TRACE(static_cast<int>(id));
    const size_t shown = screen.shown.size();
    Push(WindowEvent(id));
    host.PumpInput(machine);
    EXPECT_EQ(screen.invalidations, ++invalidations);
    ASSERT_EQ(screen.shown.size(), shown + 1);
    EXPECT_TRUE(screen.shown.back().whole);
    EXPECT_TRUE(screen.shown.back().changed.empty());
  }
  Push(WindowEvent(SDL_WINDOWEVENT_MOVED));
  host.PumpInput(machine);
  EXPECT_EQ(screen.invalidations, invalidations);
  EXPECT_EQ(screen.shown.size(), 5u);
}

// The bounds hold on a machine of any speed or load: a wait that spins
// costs the thread its core for the whole wait, ten times the bound; how
// little a sleeping wait costs is ormbench's figure.
TEST_F(WindowHostTest, WaitingSleepsUntilTheDeadlineWithoutSpinning) {
  HideCursor();
  host.Present(machine);
  const double cpu_before_ms = CpuTimeMs(CpuOf::Thread);
  const auto start = steady_clock::now();
  host.WaitForInput(machine, machine.clock.NowUs() + 300'000);
  const auto waited = steady_clock::now() - start;
  EXPECT_GE(waited, milliseconds(299));
  EXPECT_LT(waited, milliseconds(5000)) << "slept long past the deadline";
  EXPECT_LT(CpuTimeMs(CpuOf::Thread) - cpu_before_ms, 0.1 * 300);
  EXPECT_EQ(screen.shown.size(), 1u);
}

TEST_F(WindowHostTest, WaitingEndsWhenAKeyArrives) {
  HideCursor();
  host.Present(machine);
  std::thread typist([] {
    std::this_thread::sleep_for(milliseconds(50));
    SDL_Event key = KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    SDL_PushEvent(&key);
  });
  const auto start = steady_clock::now();
  host.WaitForInput(machine, std::nullopt);
  const auto waited = steady_clock::now() - start;
  typist.join();
  EXPECT_GE(waited, milliseconds(45));
  // With no deadline, a key that did not end the wait would end it never.
  EXPECT_LT(waited, milliseconds(10'000));
  EXPECT_EQ(Keys(), (std::vector<KeyPair>{{0x01, 0x1B}}));
}

TEST_F(WindowHostTest, AWaitDrawsTheCursorRowAsItsPhaseTurns) {
  machine.video.cursor_row = 9;
  machine.video.cursor_col = 0;
  host.Present(machine);
  ASSERT_EQ(screen.shown.size(), 1u);
  // The cursor turns every 8 frames at 70 Hz: twice or more in 300 ms.
  host.WaitForInput(machine, machine.clock.NowUs() + 300'000);
  ASSERT_GE(screen.shown.size(), 3u);
  for (size_t i = 1; i < screen.shown.size(); ++i) {
    EXPECT_EQ(screen.shown[i].changed, (std::vector<PictureRect>{{0, 9 * 16, 9, 16}}));
  }
}

// A hotkey held down acts once: its repeats reach neither the program nor
// the window again.
TEST_F(WindowHostTest, AHeldHotkeyActsOnce) {
  for (const bool repeat : {false, true, true}) {
    Push(KeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, repeat));
    Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT, repeat));
    Push(KeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LALT, repeat));
  }
  host.PumpInput(machine);
  EXPECT_TRUE(directory.Exists("ormnews-001.png"));
  EXPECT_FALSE(directory.Exists("ormnews-002.png"));
  EXPECT_TRUE(screen.pointer_grab);
  ASSERT_TRUE(screen.clipboard.has_value());
  screen.clipboard.reset();
  Push(KeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LALT, true));
  host.PumpInput(machine);
  EXPECT_FALSE(screen.clipboard.has_value());
  EXPECT_TRUE(Keys().empty());
}

// Ctrl+Alt+C copies the screen's rows; Ctrl+Alt+A the article, where the
// screen shows one; a picture has no text; a clipboard that refuses the
// text is said on standard error.
TEST_F(WindowHostTest, TheCopyChordsCopyTheTextOrSayWhyNot) {
  const SDL_Event copy_screen = KeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LALT);
  const SDL_Event copy_article = KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL | KMOD_LALT);
  // The machine's own prompt blanked, and a word of its own put in.
  for (int column = 0; column < kTextColumns; ++column) PokeScreenCell(column, 0, ' ');
  const std::string hello = "Hello";
  for (size_t i = 0; i < hello.size(); ++i) PokeScreenCell(static_cast<int>(i) + 2, 1, hello[i]);
  Push(copy_screen);
  host.PumpInput(machine);
  ASSERT_TRUE(screen.clipboard.has_value());
  EXPECT_EQ(*screen.clipboard, "\n  Hello\n" + std::string(23, '\n'));
  EXPECT_EQ(screen.title, "ormnews - copied the screen's text");

  screen.clipboard.reset();
  Push(copy_article);
  host.PumpInput(machine);
  EXPECT_FALSE(screen.clipboard.has_value());
  EXPECT_EQ(screen.title, "ormnews - no article on the screen to copy");

  screen.clipboard_works = false;
  screen.title = "ormnews";
  ::testing::internal::CaptureStderr();
  Push(copy_screen);
  host.PumpInput(machine);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("ormnews: the clipboard did not take the screen's text: ", 0), 0u) << said;
  EXPECT_EQ(screen.title, "ormnews");

  machine.video.mode = kGraphicsMode;
  for (const SDL_Event& chord : {copy_screen, copy_article}) {
    screen.title = "ormnews";
    Push(chord);
    host.PumpInput(machine);
    EXPECT_EQ(screen.title, "ormnews - a picture has no text to copy");
  }
  EXPECT_TRUE(Keys().empty());
}

// Print Screen takes the next free number up to 999; where all are taken,
// or the folder cannot take the picture, it says so and the reader goes on.
TEST_F(WindowHostTest, AScreenshotThatCannotBeSavedIsSaidOnStandardError) {
  for (int number = 1; number <= 999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "ormnews-%03d.png", number);
    directory.Write(name, "");
  }
  ::testing::internal::CaptureStderr();
  Push(KeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  EXPECT_NO_THROW(host.PumpInput(machine));
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "ormnews: no screenshot written: " + directory.path() + " holds 999 already\n");
  EXPECT_FALSE(directory.Exists("ormnews-1000.png"));
  EXPECT_EQ(directory.Read("ormnews-001.png"), "");

  const std::string missing = directory.File("gone");
  FakeWindowScreen other_screen;
  WindowHost other(other_screen, {true, missing});
  Machine other_machine(other);
  MachineBinding other_binding(other_machine);
  ::testing::internal::CaptureStderr();
  Push(KeyDown(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  EXPECT_NO_THROW(other.PumpInput(other_machine));
  said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("ormnews: " + missing + "/ormnews-001.png: ", 0), 0u) << said;
  EXPECT_EQ(other_screen.title, "ormnews");
}

// The program's status goes in the title after the program's name; none
// puts the plain title back, or the grabbed one while the pointer is held.
TEST_F(WindowHostTest, TheStatusGoesInTheTitle) {
  EXPECT_TRUE(host.ShowStatus("issue.orm is no issue"));
  EXPECT_EQ(screen.title, "ormnews - issue.orm is no issue");
  EXPECT_TRUE(host.ShowStatus(""));
  EXPECT_EQ(screen.title, "ormnews");
  Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT));
  host.PumpInput(machine);
  host.ShowStatus("x");
  EXPECT_EQ(screen.title, "ormnews - x");
  host.ShowStatus("");
  EXPECT_EQ(screen.title, "ormnews - Ctrl+Alt+G lets the pointer go");
}

TEST_F(WindowHostTest, FinishingClosesTheWindowAndLetsThePointerGo) {
  Push(KeyDown(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT));
  host.PumpInput(machine);
  ASSERT_TRUE(screen.pointer_grab);
  host.Finish(machine);
  EXPECT_FALSE(screen.pointer_grab);
  EXPECT_TRUE(screen.closed);
}

}  // namespace
