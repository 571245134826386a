/*
 * Forks and executes a program with its output sent to temporary files, waits without a time
 * limit, then reads and deletes the files. Reading comes after the wait, so the program's own
 * output is complete.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string ReadAndRemove(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

std::string TemporaryName(const char* what) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("ormrun-" + std::string(what) + "-XXXXXX")).string();
  // The file is left in place, which is why the child can open it without O_CREAT.
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern;
}
}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv) {
  ProgramRun run;
  const std::string out_path = TemporaryName("out"), err_path = TemporaryName("err");
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
    const int null = open("/dev/null", O_RDONLY);
    // Status 126 means the redirection could not be set up, and 127 below that the program could
    // not be executed.
    if (out < 0 || err < 0 || null < 0) _exit(126);
    dup2(null, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so the first argument must be a usable path.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  // A failed fork or a death by signal leaves run.status at its initial value.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ReadAndRemove(out_path);
  run.err = ReadAndRemove(err_path);
  return run;
}
