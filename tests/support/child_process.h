#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Changes to the environment a child starts with: a value sets the
// variable, none removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A program run by a test beside it, its standard output and error kept in
// files, its standard input /dev/null; started in `directory`, or in the
// test's own when that is empty.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
               const std::string& directory);
  ~ChildProcess();  // a child still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running();
  // The exit status, 128 + the signal for a child killed; none on timeout.
  std::optional<int> WaitFor(std::chrono::milliseconds timeout);
  void Signal(int signal_number);
  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stdout_path_, stderr_path_;
};

struct Finished {
  std::optional<int> status;  // none: it did not end in time and was killed
  std::string out, err;
};
Finished RunToEnd(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                  const std::string& directory,
                  std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Whether a program of that name is on PATH.
bool OnPath(const std::string& program);
