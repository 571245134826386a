#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/call_site.h"

// The program's side of its DOS calls: each issues int 21h through
// CallInterrupt, as the program's runtime does; dos_service.cpp answers them.
// File operations give the DOS error code, 0 for success; the caller tests it.
uint16_t OpenFile(std::string_view name, uint8_t access, uint16_t& handle);
uint16_t CreateFile(std::string_view name, uint16_t& handle);
uint16_t SeekFile(uint16_t handle, uint32_t position);
// Reads at most the buffer's size; a short read is no error.
uint16_t ReadBlock(uint16_t handle, std::span<uint8_t> buffer, uint16_t& count_read);
// A short write gives error 101.
uint16_t WriteBlock(uint16_t handle, std::span<const uint8_t> buffer);
uint16_t CloseFile(uint16_t handle);
uint16_t EraseFile(std::string_view name);
// The runtime's checked sequences of those calls: the first DOS error ends
// the program with that runtime error, reported at the caller's line.
// Reads at most the buffer's size of a file from a position on; gives how
// many bytes came.
uint16_t ReadFileBlock(std::string_view name, uint32_t position, std::span<uint8_t> buffer,
                       CallSite where = CallSite::Current());
// Creates a file, or empties the one of that name, and writes the bytes into it.
void WriteNewFile(std::string_view name, std::span<const uint8_t> bytes,
                  CallSite where = CallSite::Current());

// Runs a program; what it returns is not examined, a failure to start is
// given back and not reported.
uint16_t RunChildProgram(std::string_view path, std::string_view tail);

// DOS function 0Ch: drops the keys typed ahead.
void FlushKeyboard();
