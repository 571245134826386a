#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/host.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/machine.h"

// A host for unit tests: a virtual clock, an optional mouse, and a count
// of the times the machine asked it to present or wait.
class FakeHost : public Host {
 public:
  explicit FakeHost(bool mouse = false, bool virtual_clock = true)
      : mouse_(mouse), virtual_clock_(virtual_clock) {}
  bool HasMouse() const override { return mouse_; }
  bool UsesVirtualClock() const override { return virtual_clock_; }
  void Present(Machine&) override { ++presents; }
  void PumpInput(Machine&) override { ++pumps; }
  void WaitForInput(Machine&, std::optional<uint64_t> deadline_us) override {
    ++waits;
    last_deadline_us = deadline_us;
  }
  void Finish(Machine&) override {}

  int presents = 0, pumps = 0, waits = 0;
  std::optional<uint64_t> last_deadline_us;

 private:
  bool mouse_;
  bool virtual_clock_;
};

// A machine bound for the free functions, its fake host wrapped by the
// scripted host with a key script (an empty one ends the run at the first
// look for input), or with no script: input comes only from the test.
struct NoScript {};
struct TestMachine {
  explicit TestMachine(bool mouse = false, std::string_view script = "")
      : host(mouse), scripted(std::in_place, host, ScriptedRun{ParseKeyScript(script, mouse).steps}),
        machine(*scripted), binding(machine) {}
  TestMachine(bool mouse, NoScript) : host(mouse), machine(host), binding(machine) {}
  FakeHost host;
  std::optional<ScriptedHost> scripted;
  Machine machine;
  MachineBinding binding;
};

// The character and attribute of a cell of the colour text screen, 1-based.
uint8_t ScreenChar(const Machine& machine, int column, int row);
uint8_t ScreenAttr(const Machine& machine, int column, int row);
// The characters of a row from `column` on, `count` of them.
std::string ScreenText(const Machine& machine, int column, int row, int count);
// Stores a character, and an attribute when given, into a cell of the
// colour text screen through the bound machine, as the program's own stores
// go; column and row from 0.
void PokeScreenCell(int column, int row, uint8_t character);
void PokeScreenCell(int column, int row, uint8_t character, uint8_t attribute);
