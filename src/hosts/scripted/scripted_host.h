#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "hosts/scripted/key_script.h"
#include "pc/program_exit.h"

class DumpWriter;

// What the automation options ask of a run besides the host.
struct ScriptedRun {
  std::optional<std::vector<ScriptStep>> script;  // none: input comes from the wrapped host alone
  DumpWriter* dump = nullptr;                 // none: no dump; not owned
  std::optional<std::string> end_screenshot;  // a PNG of the screen as the run ends
  // The `watch` step: waits for the live preview to take a change of the sources.
  std::function<void()> await_sources;
};

// Wraps any host: passes its display, input and waits through, plays the
// key script's steps whenever the program looks for input and none is
// pending, writes the dump and the screenshots, and ends the run with 124
// when the script is used up and the program looks for input again.
class ScriptedHost : public Host {
 public:
  ScriptedHost(Host& inner, ScriptedRun run) : inner_(inner), run_(std::move(run)) {}

  bool HasMouse() const override { return inner_.HasMouse(); }
  bool UsesVirtualClock() const override { return inner_.UsesVirtualClock(); }
  void Present(Machine& machine) override { inner_.Present(machine); }
  void PumpInput(Machine& machine) override { inner_.PumpInput(machine); }
  void InputWanted(Machine& machine, InputSource source) override;
  std::optional<uint64_t> NextInputDueUs() const override { return due_us_; }
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    inner_.WaitForInput(machine, deadline_us);
  }
  void Finish(Machine& machine) override { inner_.Finish(machine); }
  bool ShowStatus(const std::string& text) override { return inner_.ShowStatus(text); }

  // After Finish: the screenshot the run ends with and the dump's last
  // record. False, with a message on standard error, when the screenshot
  // could not be written.
  bool RecordEnd(const Machine& machine, const ProgramExit& end);
  void AttachDump(DumpWriter& dump) { run_.dump = &dump; }

 private:
  Host& inner_;
  ScriptedRun run_;
  std::size_t next_ = 0;
  std::optional<uint64_t> due_us_;
  // A mouse step played while the program looked at the keyboard holds the
  // next step back for one look, so that a program reading the mouse sees
  // it, and one that only reads keys is not stalled by it.
  bool mouse_step_unseen_ = false;
};
