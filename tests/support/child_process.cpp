/*
 * Starts a program with posix_spawnp, sends its output to temporary files, and polls for its end
 * so that a test can signal it or give up after a timeout. Running is the one place that reaps the
 * child; it stores the status, and the waiting, signalling and destruction code all go through it.
 * The output files can be read at any time, but they are complete only after the child has ended.
 * RunToEnd wraps the whole sequence for callers that need only the result.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// mkstemp creates an empty file to reserve a unique name, and the path returned is that name plus
// a suffix, which does not exist yet. The reserved file stays until the destructor removes it.
std::string TempOutputPath(const char* what) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ormchild-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern + what;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Begins with this process's own variables and applies the changes in order, so a later change to
// the same name wins. Splitting at the first equals sign keeps any others in the value: A=b=c
// becomes A and b=c.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. The
// null at the end is the terminator that the spawn call expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Follows the shell's convention, so a child ended by SIGKILL (9) gives 137.
int StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const EnvironmentChanges& environment, const std::string& directory)
    : stdout_path_(TempOutputPath(".out")), stderr_path_(TempOutputPath(".err")) {
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChangedEnvironment(environment);
  std::vector<char*> argument_pointers = Pointers(arguments);
  std::vector<char*> variable_pointers = Pointers(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // O_EXCL demands that the file not exist, which holds because only the name without the suffix
  // was created.
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  // Every signal at its default and none blocked, as from a shell's prompt,
  // whatever the test runner was started with (a background job ignores SIGINT).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (posix_spawnp(&pid_, argument_pointers[0], &actions, &attributes, argument_pointers.data(),
                   variable_pointers.data()) != 0) {
    // With no valid pid, Started and Running are false and WaitFor returns no status at once.
    pid_ = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (Running()) {
    kill(pid_, SIGKILL);
    // Waiting after the kill reaps the child, which would otherwise remain a zombie.
    WaitFor(std::chrono::seconds(10));
  }
  for (const std::string& path : {stdout_path_, stderr_path_}) {
    std::remove(path.c_str());
    // Both suffixes have four characters, so cutting them off gives back the name of the reserved
    // file.
    std::remove(path.substr(0, path.size() - 4).c_str());
  }
}

// A successful waitpid frees the pid for reuse, so the status is kept and the pid is not waited
// for again.
bool ChildProcess::Running() {
  if (pid_ <= 0 || status_) return false;
  int wait_status = 0;
  if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
    status_ = StatusOf(wait_status);
    return false;
  }
  return true;
}

// The child is checked before the clock, so even a zero timeout returns the status of one that has
// already ended.
std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

void ChildProcess::Signal(int signal_number) {
  // Checking first keeps the signal from reaching an unrelated process that has taken over a
  // reaped pid.
  if (Running()) kill(pid_, signal_number);
}

std::string ChildProcess::Stdout() const { return ReadFile(stdout_path_); }
std::string ChildProcess::Stderr() const { return ReadFile(stderr_path_); }

Finished RunToEnd(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                  const std::string& directory, std::chrono::milliseconds timeout) {
  ChildProcess child(argv, environment, directory);
  Finished finished;
  finished.status = child.WaitFor(timeout);
  if (!finished.status) child.Signal(SIGKILL);
  // Returns at once if the child ended in time. After a kill it reaps the child before the output
  // is read, while finished.status stays empty to mark the timeout.
  child.WaitFor(std::chrono::seconds(10));
  finished.out = child.Stdout();
  finished.err = child.Stderr();
  return finished;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    // An empty PATH entry is skipped, although POSIX takes it to mean the current directory.
    if (!directory.empty() && access((directory + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}
