#pragma once
#include <cstdint>

// Where a procedure was called from, taken as a default argument. It stands
// in for std::source_location, which not every standard library the reader
// is built with has; g++ and clang both give these built-ins.
struct CallSite {
  const char* file = "";
  uint32_t line = 0;

  static constexpr CallSite Current(const char* file = __builtin_FILE(),
                                    uint32_t line = __builtin_LINE()) {
    return CallSite{file, line};
  }
};
