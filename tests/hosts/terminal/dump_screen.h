#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "hosts/terminal/vterm_screen.h"

// Reading a reader's dump against what a terminal showed.

// Where the terminal's text screen, with the 80x25 screen at `left`, `top`,
// differs from a text-mode snapshot: each character through the Unicode map
// of the font the snapshot names, each colour the exact 24-bit colour of the
// DAC (a blank's foreground shows nowhere); a blinking character may show
// in its background colour. Empty when it matches cell for cell. With
// `spinner_may_turn`, a cell may show any phase of the menu's spinner in its
// colours: the spinner turns while the program waits, and a loaded machine
// may draw the first frame of a state only after its first turn.
std::string TextDifferences(const VtermScreen::State& screen, const nlohmann::json& snapshot,
                            int left, int top, bool spinner_may_turn = false);

// The snapshot's machine state, without its time: two hosts given the same
// script show the same states.
nlohmann::json MachineState(const nlohmann::json& snapshot);

// The text rows of a snapshot as a terminal shows them: through the font's map.
std::vector<std::u32string> ShownRows(const nlohmann::json& snapshot);
std::u32string DecodeUtf8(const std::string& utf8);
// Rows of a terminal's own text dump (UTF-8) match the snapshot in every
// cell that does not change with time; each shape through `shown_as`
// where the terminal shows stand-ins.
bool PaneShows(const std::vector<std::string>& pane, const nlohmann::json& snapshot,
               const std::vector<std::u32string>& animated_mask, char32_t (*shown_as)(char32_t) = nullptr);
// Cells that differ between two snapshots of the same state taken at
// different times: what the program animates.
std::vector<std::u32string> AnimatedCells(const nlohmann::json& a, const nlohmann::json& b);
