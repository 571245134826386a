#pragma once
#include <string>
#include <vector>

// Runs a program with its arguments (no shell) and gives its exit status
// and what it wrote; status -1 when it could not run or did not exit.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};
ProgramRun RunProgram(const std::vector<std::string>& argv);
