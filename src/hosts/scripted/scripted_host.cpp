/*
 * Plays a key script as the program looks for input. InputWanted runs snapshots, screenshots and
 * source waits straight through, but returns after a key group or mouse step, or while a wait is
 * pending, so the program can react first. The script position, deadline and mouse flag carry over
 * between calls.
 */
#include "hosts/scripted/scripted_host.h"

#include <iostream>
#include <utility>

#include "hosts/scripted/dump_writer.h"
#include "hosts/display/screenshot.h"
#include "pc/machine.h"
#include "pc/mouse_input.h"

void ScriptedHost::InputWanted(Machine& machine, InputSource source) {
  if (!run_.script || std::exchange(mouse_step_unseen_, false)) return;
  const std::vector<ScriptStep>& steps = *run_.script;
  for (;;) {
    // A last wait is honoured too: the run goes on until it is over.
    if (due_us_ && machine.clock.NowUs() < *due_us_) return;
    due_us_.reset();
    if (next_ >= steps.size()) break;
    const ScriptStep& step = steps[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Keys:
        for (const KeyPair& key : step.keys) machine.DeliverKey(key);
        return;
      case ScriptStep::Kind::Wait:
        // Widened before multiplying, as 32 bits would overflow above 4,294,967 ms. The loop tests
        // the new deadline at once, so a wait of 0 goes straight on to the next step.
        due_us_ = machine.clock.NowUs() + static_cast<uint64_t>(step.wait_ms) * 1000;
        break;
      case ScriptStep::Kind::Snap:
        if (run_.dump != nullptr) run_.dump->WriteSnapshot(machine);
        break;
      case ScriptStep::Kind::Watch:
        if (run_.await_sources) run_.await_sources();
        break;
      case ScriptStep::Kind::Shot:
        WriteScreenshotOrWarn(machine, step.file);
        break;
      case ScriptStep::Kind::MouseMove:
        MouseMotionPixels(machine, step.dx, step.dy);
        mouse_step_unseen_ = source != InputSource::Mouse;
        return;
      case ScriptStep::Kind::MouseButton:
        MouseButtonChange(machine, step.button, step.down);
        mouse_step_unseen_ = source != InputSource::Mouse;
        return;
    }
  }
  throw ProgramExit{124, EndReason::InputExhausted};
}

bool ScriptedHost::RecordEnd(const Machine& machine, const ProgramExit& end) {
  std::string error;
  // With no screenshot asked for this counts as success; a failed one still lets the dump get its
  // end record.
  const bool shot = !run_.end_screenshot || WriteScreenshot(machine, *run_.end_screenshot, error);
  if (!shot) std::cerr << "ormnews: the screenshot was not written: " << error << "\n";
  if (run_.dump != nullptr) run_.dump->WriteEnd(machine, end);
  return shot;
}
