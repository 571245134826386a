#pragma once
#include <cstdint>
#include <optional>
#include <string>

class Machine;

// Where the program looked for input.
enum class InputSource : uint8_t { Keyboard, Mouse };

// What shows the emulated PC to a person, or to a test. The machine calls
// it from the program's waits (waiting.cpp); a host may wrap another and
// pass the calls on, as the scripted host does.
class Host {
 public:
  virtual ~Host() = default;
  virtual bool HasMouse() const = 0;
  // A virtual clock makes every wait instant; only the headless host has one.
  virtual bool UsesVirtualClock() const = 0;
  // Show what changed since the last call; the host limits how often it draws.
  virtual void Present(Machine& machine) = 0;
  // Hand over input that has arrived (keys, mouse); never blocks.
  virtual void PumpInput(Machine& machine) = 0;
  // The program looked for input and none is pending: a host that hands
  // input over on demand (a key script) gives its next step here.
  virtual void InputWanted(Machine&, InputSource) {}
  // When input handed over on demand next becomes due; none: not before
  // the program asks again.
  virtual std::optional<uint64_t> NextInputDueUs() const { return std::nullopt; }
  // Sleep until input arrives or the clock reaches the deadline (none: input
  // only). Only called with a real clock.
  virtual void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) = 0;
  // The program has ended: give the terminal or window back before the final
  // screen goes to standard output.
  virtual void Finish(Machine& machine) = 0;
  // The final text screen (UTF-8) as it goes to standard output: a host on
  // a terminal that cannot decode UTF-8 gives it in what that one can show.
  virtual std::string FinalScreenForOutput(std::string utf8) const { return utf8; }
  // A line about the run beside the screen (the window's title); empty: none.
  // False for a host with no such place, whose caller says it otherwise.
  virtual bool ShowStatus(const std::string&) { return false; }
};

// Thrown by a host that finds, once the program runs, that it cannot start
// (a terminal whose settings cannot be read). The run ends as it ends for a
// host that could not be made at all: this sentence and one status.
struct HostCannotStart {
  std::string sentence;
};
