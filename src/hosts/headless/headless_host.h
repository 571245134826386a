#pragma once
#include "pc/host.h"

// No display, a virtual clock: runs are instant and repeatable.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(bool mouse) : mouse_(mouse) {}
  bool HasMouse() const override { return mouse_; }
  bool UsesVirtualClock() const override { return true; }
  void Present(Machine&) override {}
  void PumpInput(Machine&) override {}
  void WaitForInput(Machine&, std::optional<uint64_t>) override {}
  void Finish(Machine&) override {}

 private:
  bool mouse_;
};
