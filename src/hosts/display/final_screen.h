#pragma once
#include <cstdint>
#include <span>
#include <string>

class Machine;

// One row of text cells as UTF-8, code page 437 shapes, all 80 columns.
std::string TextRowUtf8(std::span<const uint8_t> cells, int row);
// The text screen as lines of UTF-8, rows 1 to the last non-blank row: what
// every host leaves on standard output when the program ends.
std::string FinalScreenText(const Machine& machine);
