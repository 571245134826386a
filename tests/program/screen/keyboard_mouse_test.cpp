/*
 * Drives the toolkit's keyboard and mouse reading on a fake machine and checks the one-byte code
 * each action gives. Input comes either from a script of key and mouse tokens or, with NoScript,
 * from events the test delivers itself; ReadExtendedKey then turns it into a code. Waiting is
 * checked through the virtual clock and through hosts that count pumps and sleeps. InitInput must
 * run after StartConsole and before the first read, and since it changes program globals, tests
 * that use a mouse save and restore them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/memory.h"
#include "pc/mouse_input.h"
#include "pc/program_exit.h"
#include "program/screen/keyboard_mouse.h"
#include "support/fake_host.h"
#include "support/program_globals.h"

namespace {
// The scan code and the character of Enter, as the PC's BIOS delivers them.
constexpr KeyPair kEnterPair{0x1C, 0x0D};

// The state the toolkit's initialisers leave, with the dead zone the menu
// engine sets; the globals go back to their start values afterwards.
struct InputMachine {
  explicit InputMachine(bool mouse, std::string_view script = "") : test(mouse, script) { Start(); }
  InputMachine(bool mouse, NoScript) : test(mouse, NoScript{}) { Start(); }
  void Start() {
    StartConsole();
    InitInput();
    // Set after InitInput, which puts its own value of 1 there when it finds a mouse.
    MouseXThreshold = 4;
  }
  // Declared before the machine so that it is destroyed after it: the globals are restored once
  // the machine is gone.
  SavedProgramGlobals globals;
  TestMachine test;
};

struct KeyCase {
  std::string token;
  uint8_t code;
};

// Each row of the keyboard table: its keys as script tokens, and the code
// of the first; the others follow in order.
std::vector<KeyCase> KeyboardTable() {
  std::vector<KeyCase> cases;
  // Numbers the tokens upward from first_code: Home, Up and PgUp from 199 become 199, 200 and 201.
  // A token missing from the middle of a row would shift all codes after it.
  auto row = [&](std::vector<std::string> tokens, int first_code) {
    for (const std::string& token : tokens) cases.push_back({token, static_cast<uint8_t>(first_code++)});
  };
  auto prefixed = [](std::string prefix, std::vector<std::string> keys) {
    for (std::string& key : keys) key = prefix + key;
    return keys;
  };
  const std::vector<std::string> f1_to_f10 = {"F1", "F2", "F3", "F4", "F5",
                                              "F6", "F7", "F8", "F9", "F10"};
  // Keys with a character code give it.
  for (const KeyCase& c : {KeyCase{"Enter", 13}, KeyCase{"Esc", 27}, KeyCase{"Backspace", 8},
                           KeyCase{"Tab", 9}, KeyCase{"a", 97}, KeyCase{"A", 65},
                           KeyCase{"5", 53}, KeyCase{"Space", 32}, KeyCase{"C-a", 1},
                           KeyCase{"Comma", 44}, KeyCase{"C-Enter", 10}}) {
    cases.push_back(c);
  }
  row({"S-Tab"}, 143);
  row(prefixed("A-", {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"}), 144);
  row(prefixed("A-", {"a", "s", "d", "f", "g", "h", "j", "k", "l"}), 158);
  row(prefixed("A-", {"z", "x", "c", "v", "b", "n", "m"}), 172);
  row(f1_to_f10, 187);
  row({"Home", "Up", "PgUp"}, 199);
  row({"Left"}, 203);
  row({"Right"}, 205);
  row({"End", "Down", "PgDn", "Ins", "Del"}, 207);
  row(prefixed("S-", f1_to_f10), 212);
  row(prefixed("C-", f1_to_f10), 222);
  row(prefixed("A-", f1_to_f10), 232);
  row({"C-PrtSc", "C-Left", "C-Right", "C-End", "C-PgDn", "C-Home"}, 242);
  row(prefixed("A-", {"1", "2", "3", "4", "5", "6", "7", "8"}), 248);
  // These keys have scan codes from 128 on, which get 6 added instead of 128, so their codes
  // overlap earlier rows: C-F11 gives 143 just as S-Tab does.
  row({"A-9", "A-0", "A--", "A-=", "C-PgUp", "F11", "F12", "S-F11", "S-F12", "C-F11", "C-F12",
       "A-F11", "A-F12"},
      134);
  return cases;
}

class KeyboardTableTest : public ::testing::TestWithParam<bool> {};

TEST_P(KeyboardTableTest, ScriptTokensReachTheirExtendedKeys) {
  const std::vector<KeyCase> cases = KeyboardTable();
  // Guards the table's own counting: 13 keys from 134 must end at 146.
  ASSERT_EQ(cases.back().code, 146);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.token);
    InputMachine input(GetParam(), c.token);
    EXPECT_EQ(ReadExtendedKey(), c.code);
  }
}

TEST_P(KeyboardTableTest, NamedCodesFromTheKeyboard) {
  InputMachine input(GetParam(), "Up Down PgUp PgDn Home End Left Right F1 Esc Enter");
  for (const uint8_t code : {KeyUp, KeyDown, KeyPgUp, KeyPgDn, KeyHome, KeyEnd, KeyLeft,
                             KeyRight, KeyF1, KeyEsc, KeyEnter}) {
    EXPECT_EQ(ReadExtendedKey(), code);
  }
}

TEST_P(KeyboardTableTest, DroppedKeyLeavesTheCallWaitingForTheNext) {
  {
    InputMachine input(GetParam(), "C-2 wait:50 Enter");
    EXPECT_EQ(ReadExtendedKey(), 13);
    // The clock shows that the single call sat through the scripted 50 ms after dropping C-2, and
    // did not return early.
    EXPECT_GE(input.test.machine.clock.NowUs(), 50'000u);
  }
  InputMachine input(GetParam(), "C-2");
  try {
    ReadExtendedKey();
    ADD_FAILURE() << "a dropped key was returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.reason, EndReason::InputExhausted);
  }
}

// Every scan code a key without a character can bring: the accepted ones
// map as the table says, the rest are dropped, and nothing gives 0.
TEST_P(KeyboardTableTest, EveryScanCodeIsMappedOrDropped) {
  // Written out here on its own, so the test does not borrow the table it is checking.
  auto dropped = [](int s) {
    return s <= 14 || (s >= 26 && s <= 29) || (s >= 39 && s <= 43) || (s >= 51 && s <= 58) ||
           s == 69 || s == 70 || s == 74 || s == 76 || s == 78 || s >= 141;
  };
  InputMachine input(GetParam(), NoScript{});
  Machine& machine = input.test.machine;
  ConsoleBreakCheck() = false;
  for (int s = 0; s <= 255; ++s) {
    SCOPED_TRACE(s);
    machine.DeliverKey({static_cast<uint8_t>(s), 0});
    // The Enter behind each key tells the two outcomes apart. If the key is dropped, the first
    // read already gives 13; if it is mapped, a second read fetches the Enter and leaves the queue
    // empty for the next scan code.
    machine.DeliverKey(kEnterPair);
    const uint8_t code = ReadExtendedKey();
    EXPECT_NE(code, 0);
    if (s == 0) {
      EXPECT_EQ(code, 3);  // Ctrl-Break with the break check off
      EXPECT_EQ(ReadExtendedKey(), 13);
    } else if (dropped(s)) {
      EXPECT_EQ(code, 13);
    } else {
      // Scan code 59, F1, gives 187, while 133, F11, gives 139. Adding 128 to the latter would
      // overflow the byte.
      EXPECT_EQ(code, s < 128 ? s + 128 : s + 6);
      EXPECT_FALSE(code >= KeyMouseUp && code <= KeyLeftButton);
      EXPECT_EQ(ReadExtendedKey(), 13);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MouseOrNot, KeyboardTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithMouse" : "KeyboardOnly"; });

TEST(MouseDetection, FollowsTheDriverAndItsVector) {
  SavedProgramGlobals globals;
  {
    InputMachine input(false);
    EXPECT_FALSE(MousePresent);
    EXPECT_FALSE(DetectMouse());
  }
  {
    TestMachine test(true);
    // Differs from what InitInput sets, so the 1 checked below must come from that call.
    MouseXThreshold = 4;
    InitInput();
    EXPECT_TRUE(MousePresent);
    EXPECT_EQ(MouseXThreshold, 1);
    // Cleared by hand because the saved globals return only at the end of the whole test.
    MousePresent = false;
  }
  {
    // A zero vector offset means no driver: it is not called.
    TestMachine test(true);
    // Interrupt vectors are four bytes each from address 0, the offset word first, so that of
    // interrupt 0x33 lies at 0xCC.
    PokeWord(0, 0x33 * 4, 0);
    test.machine.mouse.x = 5;
    EXPECT_FALSE(DetectMouse());
    EXPECT_EQ(test.machine.mouse.x, 5);
  }
  {
    // A vector that leads to no driver: the reset is not answered.
    TestMachine test(false);
    PokeWord(0, 0x33 * 4, 0x0100);
    EXPECT_FALSE(DetectMouse());
  }
}

TEST(MouseReading, ParkedPointerReadsBackOneCellUpAndLeft) {
  InputMachine input(true, NoScript{});
  Machine& machine = input.test.machine;
  // The pixel is one short of the cell's corner: 40 * 8 - 1 = 319 and 13 * 8 - 1 = 103. Divided by
  // 8 these read back as column 39 and row 12.
  SetMousePos(40, 13);
  EXPECT_EQ(machine.mouse.x, 319);
  EXPECT_EQ(machine.mouse.y, 103);
  // 9 is no button state, so a read that stored nothing would be noticed.
  uint8_t button = 9;
  uint16_t column = 0, row = 0;
  ReadMouse(button, column, row);
  EXPECT_EQ(button, 0);
  EXPECT_EQ(column, 39);
  EXPECT_EQ(row, 12);
}

TEST(MouseReading, ButtonStatesAndPressCounts) {
  InputMachine input(true, NoScript{});
  Machine& machine = input.test.machine;
  struct Case { bool left, right; uint8_t button; };
  for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2},
                       Case{true, true, 3}}) {
    MouseButtonChange(machine, 0, c.left);
    MouseButtonChange(machine, 1, c.right);
    uint8_t button = 9;
    uint16_t column = 0, row = 0;
    ReadMouse(button, column, row);
    EXPECT_EQ(button, c.button);
  }
  // Asking uses up the count, so the second question for the same button is answered with false
  // although the button is still down.
  EXPECT_TRUE(MousePressed(0));  // pressed once while the table ran
  EXPECT_FALSE(MousePressed(0));
  EXPECT_TRUE(MousePressed(1));
  EXPECT_FALSE(MousePressed(1));
}

// Movements after parking, with the dead zone of 4 columns and 1 row.
TEST(MouseMovement, PastTheDeadZoneGivesArrows) {
  // The cases come in pairs on both sides of the limit and fit a pointer parked at pixel (319,
  // 103) and measured from cell (40, 13). Moving 32 left gives column 287 / 8 = 35, five away and
  // past 4; moving 24 gives column 36, four away, so the Enter behind it is read instead. When
  // both directions pass their limits, the vertical one wins.
  const KeyCase cases[] = {
      {"move:0,-8", KeyMouseUp},     {"move:0,-1 Enter", 13},   {"move:0,24", KeyMouseDown},
      {"move:0,16 Enter", 13},       {"move:-32,0", KeyMouseLeft}, {"move:-24,0 Enter", 13},
      {"move:48,0", KeyMouseRight},  {"move:40,0 Enter", 13},   {"move:48,24", KeyMouseDown},
      {"move:-32,-8", KeyMouseUp},   {"move:-400,0", KeyMouseLeft}, {"move:0,200", KeyMouseDown},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.token);
    InputMachine input(true, c.token);
    EXPECT_EQ(ReadExtendedKey(), c.code);
  }
}

TEST(MouseMovement, EachCallMeasuresFromTheParkingCell) {
  InputMachine input(true, "move:0,-8 move:0,-8 Esc");
  EXPECT_EQ(ReadExtendedKey(), KeyMouseUp);
  EXPECT_EQ(ReadExtendedKey(), KeyMouseUp);
  EXPECT_EQ(ReadExtendedKey(), KeyEsc);
}

TEST(MouseMovement, InitInputsOwnDeadZoneIsOneColumn) {
  InputMachine input(true, "move:-16,0");
  // The second call brings the threshold back from 4 to 1. With 4, a move of 16 to the left would
  // be too small.
  InitInput();
  EXPECT_EQ(ReadExtendedKey(), KeyMouseLeft);
}

TEST(MouseButtons, HeldLeftButtonGivesOneCodePerPause) {
  InputMachine input(true, NoScript{});
  Machine& machine = input.test.machine;
  MouseButtonChange(machine, 0, true);
  MouseButtonChange(machine, 0, false);
  // Two presses are counted and the button stays down. The codes follow from its being held, so
  // three calls give three codes although there were only two presses.
  MouseButtonChange(machine, 0, true);
  uint64_t last_us = machine.clock.NowUs();
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(ReadExtendedKey(), KeyLeftButton);
    EXPECT_GE(machine.clock.NowUs() - last_us, 200'000u);
    last_us = machine.clock.NowUs();
    EXPECT_EQ(machine.mouse.presses[0], 0);  // presses made before or in the pause are gone
  }
  MouseButtonChange(machine, 0, false);
  MouseButtonChange(machine, 1, true);
  EXPECT_EQ(ReadExtendedKey(), KeyRightButton);
  EXPECT_EQ(machine.mouse.presses[1], 0);
}

TEST(MouseButtons, BothButtonsTogetherGiveNoButtonCode) {
  InputMachine input(true, NoScript{});
  Machine& machine = input.test.machine;
  MouseButtonChange(machine, 0, true);
  MouseButtonChange(machine, 1, true);
  // Without this key the call would have nothing to return, as the state for both buttons matches
  // neither single button.
  machine.DeliverKey(kEnterPair);
  EXPECT_EQ(ReadExtendedKey(), KeyEnter);
  EXPECT_LT(machine.clock.NowUs(), 200'000u);  // no pause either
}

TEST(MouseButtons, KeyWaitingWhileLeftIsHeldStaysForTheNextCall) {
  InputMachine input(true, NoScript{});
  Machine& machine = input.test.machine;
  machine.DeliverKey(kEnterPair);
  MouseButtonChange(machine, 0, true);
  EXPECT_EQ(ReadExtendedKey(), KeyLeftButton);
  // The held button is answered first and the Enter is left in the queue, not lost with the pause.
  EXPECT_EQ(machine.keyboard.size(), 1u);
  MouseButtonChange(machine, 0, false);
  EXPECT_EQ(ReadExtendedKey(), KeyEnter);
}

TEST(MouseButtons, ScriptedPressAndRelease) {
  InputMachine input(true, "ldown lup rdown rup Enter");
  EXPECT_EQ(ReadExtendedKey(), KeyLeftButton);
  EXPECT_EQ(ReadExtendedKey(), KeyRightButton);
  EXPECT_EQ(ReadExtendedKey(), KeyEnter);
}

// A host that hands the machine an event the first time it is asked for
// input, which is after the pointer has been parked.
class EventHost : public FakeHost {
 public:
  using FakeHost::FakeHost;
  void PumpInput(Machine& machine) override {
    FakeHost::PumpInput(machine);
    // The handler is taken out of event before it runs, so it runs once even if it causes another
    // pump.
    if (event) std::exchange(event, nullptr)(machine);
  }
  std::function<void(Machine&)> event;
};

TEST(MouseButtons, PressWithALargeMoveGivesTheMoveAfterThePause) {
  SavedProgramGlobals globals;
  EventHost host(true);
  Machine machine(host);
  MachineBinding binding(machine);
  StartConsole();
  InitInput();
  MouseXThreshold = 4;
  // Both arrive in one pump, so the call sees the press and the move together. The press costs the
  // pause and is used up, but the code returned is the move's. At the usual 16 mickeys for 8
  // pixels, 80 make 40 pixels or five rows.
  host.event = [](Machine& m) {
    MouseMotionMickeys(m, 0, 80);  // five rows down
    MouseButtonChange(m, 0, true);
  };
  EXPECT_EQ(ReadExtendedKey(), KeyMouseDown);
  EXPECT_GE(machine.clock.NowUs(), 200'000u);
  EXPECT_EQ(machine.mouse.presses[0], 0);
}

// With a real clock the machine asks the host to sleep; a key arrives
// during the sleep it was asked for. A loop that spins never asks, and
// gets its key only after many polls.
class SleepyHost : public FakeHost {
 public:
  SleepyHost(bool mouse, int key_after_waits) : FakeHost(mouse, false), key_after_(key_after_waits) {}
  void PumpInput(Machine& machine) override {
    FakeHost::PumpInput(machine);
    // A way out for a loop that never sleeps: it gets its key at pump 1000 and then fails the
    // checks on waits and pumps instead of hanging.
    if (pumps == 1000) machine.DeliverKey(kEnterPair);
  }
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    FakeHost::WaitForInput(machine, deadline_us);
    // Equality, not "at least", so the key is delivered once, during the chosen sleep.
    if (waits == key_after_) machine.DeliverKey(kEnterPair);
  }

 private:
  int key_after_;
};

TEST(InputWaiting, WithoutAMouseTheReadBlocks) {
  SleepyHost host(false, 1);
  Machine machine(host);
  MachineBinding binding(machine);
  StartConsole();
  InitInput();
  EXPECT_EQ(ReadExtendedKey(), KeyEnter);
  EXPECT_EQ(host.waits, 1);
  // No deadline means the sleep may last until input comes; a timed sleep would show that the read
  // wakes up to poll.
  EXPECT_FALSE(host.last_deadline_us.has_value());
  EXPECT_LE(host.pumps, 2);
}

TEST(InputWaiting, WithAMouseThePollingSleepsWhileNothingChanges) {
  SavedProgramGlobals globals;
  SleepyHost host(true, 6);
  Machine machine(host);
  MachineBinding binding(machine);
  StartConsole();
  InitInput();
  ASSERT_TRUE(MousePresent);
  EXPECT_EQ(ReadExtendedKey(), KeyEnter);
  // The first five sleeps end without news and the loop must go back to sleep each time; the key
  // comes in the sixth.
  EXPECT_EQ(host.waits, 6);
  EXPECT_FALSE(host.last_deadline_us.has_value());
  // Allows 2 * 6 + 4 = 16 pumps, a couple for each sleep, far below the 1000 of a spinning loop.
  EXPECT_LE(host.pumps, 2 * host.waits + 4);
}
}  // namespace
