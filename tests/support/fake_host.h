#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/input_script.h"
#include "platform/machine.h"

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

// A machine bound for the free functions, with an optional key script.
struct TestMachine {
  explicit TestMachine(bool mouse = false, std::string_view script = "")
      : host(mouse), machine(host), binding(machine) {
    ScriptParse parse = ParseKeyScript(script, mouse);
    input = std::make_unique<InputScript>(std::move(parse.steps));
    machine.script = input.get();
  }
  FakeHost host;
  Machine machine;
  MachineBinding binding;
  std::unique_ptr<InputScript> input;
};

// The character and attribute of a cell of the colour text screen, 1-based.
uint8_t ScreenChar(const Machine& machine, int column, int row);
uint8_t ScreenAttr(const Machine& machine, int column, int row);
// The characters of a row from `column` on, `count` of them.
std::string ScreenText(const Machine& machine, int column, int row, int count);
