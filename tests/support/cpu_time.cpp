/*
 * Adds user and system time from getrusage and converts to milliseconds: 1 s and 500000 us give
 * 1500.
 */
#include "support/cpu_time.h"

#include <sys/resource.h>

double CpuTimeMs(CpuOf whose) {
  rusage usage{};
  getrusage(whose == CpuOf::Thread ? RUSAGE_THREAD : RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}
