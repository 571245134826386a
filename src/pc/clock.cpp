/*
 * Returns virtual_us_ once the clock is virtual, otherwise the steady clock's microseconds since
 * construction.
 */
#include "pc/clock.h"

uint64_t Clock::NowUs() const {
  if (virtual_) return virtual_us_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count());
}
