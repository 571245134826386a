#pragma once
#include <string>
#include <utility>

#include "pc/host.h"
#include "hosts/preview/issue_preview.h"
#include "hosts/preview/source_watch.h"

// Wraps a host for the live preview: at every wait of the program it looks
// whether a source was saved; then it packs the sources again and either
// starts the reader again on the new issue at the same place (by throwing
// PreviewReload) or shows what is wrong and leaves the last good issue on
// the screen.
class PreviewHost : public Host {
 public:
  PreviewHost(Host& inner, std::string folder, SourceWatch& watch, const PreviewHooks& hooks)
      : inner_(inner), folder_(std::move(folder)), watch_(watch), hooks_(hooks) {}

  bool HasMouse() const override { return inner_.HasMouse(); }
  bool UsesVirtualClock() const override { return inner_.UsesVirtualClock(); }
  void Present(Machine& machine) override { inner_.Present(machine); }
  void PumpInput(Machine& machine) override;
  void InputWanted(Machine& machine, InputSource source) override { inner_.InputWanted(machine, source); }
  std::optional<uint64_t> NextInputDueUs() const override { return inner_.NextInputDueUs(); }
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override;
  void Finish(Machine& machine) override { inner_.Finish(machine); }
  bool ShowStatus(const std::string& text) override { return inner_.ShowStatus(text); }

  // A key script's `watch` step: returns once a change of the sources has
  // been taken since the step before (at once when one was already), or
  // after a while of none.
  void AwaitChange();

  // The data file the reader runs on now; a save that packs to the same
  // bytes (a temporary written beside a text, say) does not reopen it.
  void SetShownIssue(std::string bytes) { shown_ = std::move(bytes); }

  // Shows the problems of sources that do not pack: in the host's status
  // where it has one, else on standard error. `before_start`: no issue is
  // shown yet.
  void ShowProblems(const std::vector<std::string>& problems, bool before_start = false);

 private:
  void TakeChange();

  Host& inner_;
  std::string folder_;
  SourceWatch& watch_;
  const PreviewHooks& hooks_;
  std::string shown_;
  int taken_ = 0, acknowledged_ = 0;
  bool showing_problem_ = false;
};
