#pragma once

// CPU time used so far, user and system together, in milliseconds: of the
// whole test process, or of the calling thread alone.
enum class CpuOf { Process, Thread };
double CpuTimeMs(CpuOf whose = CpuOf::Process);
