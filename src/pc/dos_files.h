#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/machine.h"

// The DOS file functions over host files in the current directory. Names
// match existing files case-insensitively; new files are made upper case.
struct DosResult {
  uint16_t error = 0;  // DOS error code; 0 for success
  uint32_t value = 0;  // handle, byte count or file position
};

constexpr uint8_t kAccessRead = 0, kAccessWrite = 1, kAccessReadWrite = 2;
constexpr uint16_t kFirstFileHandle = 5;  // 0-4 are the standard devices

DosResult DosCreate(Machine& machine, std::string_view dos_name);
DosResult DosOpen(Machine& machine, std::string_view dos_name, uint8_t access);
DosResult DosClose(Machine& machine, uint16_t handle);
DosResult DosRead(Machine& machine, uint16_t handle, FarPointer buffer, uint16_t count);
DosResult DosWrite(Machine& machine, uint16_t handle, FarPointer buffer, uint16_t count);
DosResult DosSeek(Machine& machine, uint16_t handle, uint8_t method, int32_t offset);
DosResult DosErase(Machine& machine, std::string_view dos_name);

// The host path a DOS name stands for, or the DOS error why there is none.
struct ResolvedName {
  uint16_t error = 0;
  std::string host_path;
};
ResolvedName ResolveDosName(std::string_view dos_name, bool for_create);
