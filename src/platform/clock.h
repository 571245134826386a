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

constexpr uint32_t kRefreshHz = 70;
constexpr uint64_t kFramePeriodUs = 1'000'000 / kRefreshHz;  // 14285
