#pragma once
#include <cstdint>

// The byte codes of a crunched text screen. Bytes below 32 are codes; every
// other byte is one cell of that character.
namespace formats {

constexpr uint8_t kCodeLastForeground = 15;  // 0-15 set the foreground
constexpr uint8_t kCodeFirstBackground = 16;  // 16-23 set background 0-7
constexpr uint8_t kCodeLastBackground = 23;
constexpr uint8_t kCodeNextRow = 24;
constexpr uint8_t kCodeSpaceRun = 25;      // n: n+1 spaces
constexpr uint8_t kCodeCharacterRun = 26;  // n, c: n+1 cells of c
constexpr uint8_t kCodeBlink = 27;         // inverts the blink bit
constexpr uint8_t kFirstCharacterByte = 32;
constexpr int kMaxRunCells = 256;

}  // namespace formats
