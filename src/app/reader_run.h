#pragma once
#include "hosts/display/program_font.h"

// Runs `program` on an emulated PC shown by the host the command line asks
// for, and turns the way it ended into the process's exit status. `font` is
// the font the program installs, as the hosts and the dump tell it apart.
int RunReader(int argc, const char* const* argv, const ProgramFont& font, void (*program)());
