#pragma once
#include <cstdint>

// The program's font draws codes 150 to 163 as the menu's spinner (two dots
// round a small circle, seven positions, two turns) in place of the letters
// and signs code page 437 has there. The menu turns its spinners through
// them, the font generator draws them, and ormtool refuses them in texts.
constexpr uint8_t kSpinnerFirstCode = 150;
constexpr uint8_t kSpinnerLastCode = 163;

constexpr bool IsSpinnerCode(unsigned code) { return code >= kSpinnerFirstCode && code <= kSpinnerLastCode; }
