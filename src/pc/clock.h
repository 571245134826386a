#pragma once
#include <chrono>
#include <cstdint>

// Microseconds since start: real, or virtual so a headless run is instant
// and repeatable whatever the program waits for.
class Clock {
 public:
  void MakeVirtual() { virtual_ = true; }
  bool IsVirtual() const { return virtual_; }
  uint64_t NowUs() const;
  void AdvanceTo(uint64_t time_us) {
    if (virtual_ && time_us > virtual_us_) virtual_us_ = time_us;
  }

 private:
  bool virtual_ = false;
  uint64_t virtual_us_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The display's frame, one length for the whole machine: the retrace of
// the input status port, the blink and cursor phases, the hosts' frames.
// The VGA's 70 Hz modes scan 449 lines of 31.78 us; in whole microseconds
// that is 446 lines of 32 us, 14,272 us, 70.07 frames a second.
constexpr uint64_t kLineUs = 32;
constexpr uint64_t kLinesPerFrame = 446;
constexpr uint64_t kFramePeriodUs = kLinesPerFrame * kLineUs;
