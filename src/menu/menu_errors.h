#pragma once
#include <cstdint>
#include <string_view>

// The fatal menu errors, numbered 1 to 8.
constexpr uint8_t kMenuErrorNoMainFirst = 1;
constexpr uint8_t kMenuErrorEmptyTitle = 2;
constexpr uint8_t kMenuErrorTooManyMains = 3;
constexpr uint8_t kMenuErrorTooManyItems = 4;
constexpr uint8_t kMenuErrorNoEnd = 5;
constexpr uint8_t kMenuErrorOneMain = 6;
constexpr uint8_t kMenuErrorBarTooWide = 7;
constexpr uint8_t kMenuErrorNoMemory = 8;

// A fatal menu error is a failure, so the exit code says so.
constexpr uint8_t kMenuErrorExitCode = 1;

// The message of an error number; the words are the original's, spelling included.
std::string_view MenuErrorMessage(uint8_t number);

// Writes an empty line and the message through the console and ends the
// program with exit code 1. Nothing on the screen is put back first.
[[noreturn]] void MenuError(uint8_t number);
