// The scripted host over another host: the wrapped host keeps its display,
// input and waits; the script's steps come when the program looks for input.
#include "hosts/scripted/scripted_host.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "pc/console.h"
#include "hosts/scripted/dump_writer.h"
#include "pc/interrupts.h"
#include "support/fake_host.h"

namespace {
constexpr KeyPair kEnterPair{0x1C, 0x0D};

// A real-clock host whose person presses Enter while the machine waits.
class TypingHost : public FakeHost {
 public:
  TypingHost() : FakeHost(true, false) {}
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    FakeHost::WaitForInput(machine, deadline_us);
    machine.DeliverKey(kEnterPair);
  }
};

TEST(ScriptedHost, WithoutAScriptInputComesFromTheWrappedHost) {
  TypingHost inner;
  std::ostringstream dump;
  DumpWriter writer(dump);
  ScriptedHost scripted(inner, {std::nullopt, &writer});
  Machine machine(scripted);
  MachineBinding binding(machine);
  StartConsole();
  EXPECT_FALSE(scripted.UsesVirtualClock());
  EXPECT_TRUE(scripted.HasMouse());
  EXPECT_EQ(ConsoleReadKey(), 13);
  EXPECT_EQ(inner.waits, 1);
  scripted.Finish(machine);
  scripted.RecordEnd(machine, {3, EndReason::Exit});
  const nlohmann::json end = nlohmann::json::parse(dump.str());
  EXPECT_EQ(end["kind"], "end");
  EXPECT_EQ(end["exit_code"], 3);
}

TEST(ScriptedHost, PlaysItsStepsThenEndsTheRunWith124) {
  TestMachine test(false, "a snap b");
  std::ostringstream dump;
  DumpWriter writer(dump);
  test.scripted->AttachDump(writer);
  StartConsole();
  EXPECT_EQ(ConsoleReadKey(), 'a');
  EXPECT_EQ(ConsoleReadKey(), 'b');
  EXPECT_NE(dump.str().find("\"kind\": \"snap\""), std::string::npos);
  try {
    ConsoleReadKey();
    FAIL() << "the run went on after the script";
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.code, 124);
    EXPECT_EQ(end.reason, EndReason::InputExhausted);
  }
}

// A mouse step played while the program looked at the mouse is seen by that
// look; one played while it looked at the keyboard holds the next step back
// for one look.
TEST(ScriptedHost, AMouseStepWaitsOneLookUnlessTheMouseWasAsked) {
  struct Case {
    uint16_t first_look;  // int 33h function 3, or 0 for a key status look
    int keys_after_second_look;
  };
  for (const Case c : {Case{3, 1}, Case{0, 0}}) {
    TestMachine test(true, "move:8,0 Enter");
    InterruptRegisters regs;
    regs.AX = 0;
    CallInterrupt(0x33, regs);
    auto look = [&](uint16_t function) {
      InterruptRegisters poll;
      if (function == 3) {
        poll.AX = 3;
        CallInterrupt(0x33, poll);
      } else {
        poll.AX = 0x0100;
        CallInterrupt(0x16, poll);
      }
    };
    look(c.first_look);
    EXPECT_EQ(test.machine.mouse.x, 328) << c.first_look;
    look(3);
    EXPECT_EQ(static_cast<int>(test.machine.keyboard.size()), c.keys_after_second_look) << c.first_look;
  }
}
}  // namespace
