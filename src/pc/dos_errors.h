#pragma once
#include <cstdint>

// DOS error codes the file services give, and how host errors map onto them.
constexpr uint16_t kDosInvalidFunction = 1;  // also a seek method DOS does not have
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosTooManyOpenFiles = 4;
constexpr uint16_t kDosAccessDenied = 5;
constexpr uint16_t kDosInvalidHandle = 6;
constexpr uint16_t kDosInvalidAccessMode = 12;
constexpr uint16_t kDiskWriteError = 101;  // a short write, as the runtime reports it
constexpr uint16_t kDiskWriteProtected = 150;
constexpr uint16_t kDriveNotReady = 152;

uint16_t DosErrorFromErrno(int host_errno);
