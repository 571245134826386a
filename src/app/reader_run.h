#pragma once
#include "hosts/display/program_font.h"
#include "hosts/preview/issue_preview.h"

// Runs `program` on an emulated PC shown by the host the command line asks
// for, and turns the way it ended into the process's exit status. `font` is
// the font the program installs, as the hosts and the dump tell it apart.
// `preview` makes --watch possible; without it the option is refused.
int RunReader(int argc, const char* const* argv, const ProgramFont& font, void (*program)(),
              const PreviewHooks* preview = nullptr);
