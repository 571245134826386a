#pragma once

// Runs `program` on an emulated PC shown by the host the command line asks
// for, and turns the way it ended into the process's exit status.
int RunReader(int argc, const char* const* argv, void (*program)());
