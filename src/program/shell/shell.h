#pragma once
#include <cstdint>

extern uint8_t MainPick;
extern uint8_t SubPick;

// The main program: start-up, then the menu and the viewer in turn until
// the user leaves with Esc. Never returns.
[[noreturn]] void OrmNewsMain();
// Back to plain text mode with the adapter's font, the slogan, exit code 0.
[[noreturn]] void ExitWithSlogan();
