#pragma once
#include <optional>
#include <string>

#include "hosts/display/program_font.h"
#include "hosts/preview/issue_preview.h"
#include "pc/program_failure.h"

// What the launcher runs, as the program hands it over: its main procedure,
// the font it installs (as the hosts and the dump tell it apart), and its
// own sentence for a failure, which the launcher prints and never composes.
struct ReaderProgram {
  ProgramFont font;
  void (*run)();
  std::optional<std::string> (*explain)(const ProgramFailure& failure);
};

// Runs the program on an emulated PC shown by the host the command line asks
// for, and turns the way it ended into the process's exit status. `preview`
// makes --watch possible; without it the option is refused.
int RunReader(int argc, const char* const* argv, const ReaderProgram& program,
              const PreviewHooks* preview = nullptr);
