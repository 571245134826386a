#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"

// A folder of the fuzzing process's own, made once and entered: the data
// file of each input is written there as the reader looks for it.
const std::string& FuzzFolder();
void WriteFuzzFile(const std::string& name, const uint8_t* data, std::size_t size);

// Stops the process with a message, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const std::string& what);
