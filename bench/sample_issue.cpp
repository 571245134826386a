/*
 * Runs helper programs by fork and exec, and uses that once to pack the sample issue into a fresh
 * temporary directory, whose path every later call gets back.
 */
#include "sample_issue.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {
class IssueCopy {
 public:
  IssueCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ormbench-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself; on failure path_ stays empty, which
    // keeps the destructor from removing anything.
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    RunQuietly({ORM_TOOL_BINARY, "pack", ORM_SOURCE_DIR "/issue", "-o", path_ + "/NEWS0009.ORM"});
  }
  ~IssueCopy() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  IssueCopy(const IssueCopy&) = delete;
  IssueCopy& operator=(const IssueCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
}  // namespace

int RunQuietly(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers inherited from
    // the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string& SampleIssueDirectory() {
  static const IssueCopy issue;
  return issue.path();
}
