// The key-script parser and player: any text is a script or a refusal that
// names the token in printable characters, and a script plays to its end.
#include "fuzz_support.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/program_exit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool mouse = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ScriptParse parse = ParseKeyScript(text, mouse);
  if (!parse.error.empty()) {
    for (const char c : parse.error) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) {
        FuzzFailure("a control byte in the refusal");
      }
    }
    return 0;
  }
  // Shots would write files; the screenshot writer has tests of its own.
  std::erase_if(parse.steps, [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Shot; });
  const std::size_t steps = parse.steps.size();
  HeadlessHost inner(mouse);
  ScriptedHost host(inner, ScriptedRun{std::move(parse.steps)});
  Machine machine(host);
  MachineBinding binding(machine);
  try {
    for (std::size_t look = 0; look <= 2 * steps + 2; ++look) {
      machine.keyboard.clear();
      if (const auto due = host.NextInputDueUs()) machine.clock.AdvanceTo(*due);
      host.InputWanted(machine, look % 2 == 0 ? InputSource::Keyboard : InputSource::Mouse);
    }
  } catch (const ProgramExit& end) {
    if (end.code != 124) FuzzFailure("the script ended with " + std::to_string(end.code));
    return 0;
  }
  FuzzFailure("the script did not end");
}
