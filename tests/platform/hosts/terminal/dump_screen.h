#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/hosts/terminal/vterm_screen.h"

// Reading a reader's dump against what a terminal showed.

// Where the terminal's text screen, with the 80x25 screen at `left`, `top`,
// differs from a text-mode snapshot: each character through the Unicode map
// of the font the snapshot names, each colour the exact 24-bit colour of the
// DAC (a blank's foreground shows nowhere); a blinking character may show
// in its background colour. Empty when it matches cell for cell.
std::string TextDifferences(const VtermScreen::State& screen, const nlohmann::json& snapshot,
                            int left, int top);

// The snapshot's machine state, without its time: two hosts given the same
// script show the same states.
nlohmann::json MachineState(const nlohmann::json& snapshot);
