#pragma once
#include <cstdint>
#include <string>

#include "pc/program_exit.h"

// What the launcher knows of how the program ended, handed to the
// program's own explanation of a failure (it is the program that knows
// what its failures mean): the end, the file the last DOS call failed on,
// and where the program ran.
struct ProgramFailure {
  ProgramExit end;
  std::string file_name;    // the DOS name the last failed call used; empty: none
  std::string host_reason;  // the host's words for it, where the DOS code says too little
  std::string directory;    // where the program ran
  std::string issue_path;   // the issue the person named, read from a private run folder; empty: none
  std::string installed_sample;  // the installed reader's sample issue, offered in place of the build tree's
};
