/*
 * Runs a test body in a forked child that gives up root, and brings back its exit status or the
 * reason it could not run. The parent makes a scratch folder and a pipe; the child drops its
 * rights, checks what it can reach, and either writes a reason to the pipe or runs the body. The
 * parent reads the pipe to its end, waits for the child and removes the folder.
 */
#include "support/as_other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {
constexpr uid_t kNobody = 65534;
constexpr int kCannotReach = 202;

// What the body runs, as that user must reach it.
constexpr auto kProgramsUnderTest = std::to_array<std::string_view>({ORM_READER_BINARY, ORM_TOOL_BINARY});

// Says why the user the child now is cannot run the body, in one sentence; empty when it can.
std::string WhyUnreachable(const std::string& scratch) {
  if (access(scratch.c_str(), W_OK | X_OK) != 0) {
    return "the unprivileged user cannot write a folder in TMPDIR (" +
           std::filesystem::temp_directory_path().string() + "), as a folder on its path is closed to it";
  }
  for (std::string_view program : kProgramsUnderTest) {
    if (access(std::string(program).c_str(), X_OK) != 0) {
      return "the unprivileged user cannot run " + std::string(program) +
             ", as a folder on its path is closed to it";
    }
  }
  return {};
}
}  // namespace

UnprivilegedRun RunAsUnprivileged(const std::function<int()>& body) {
  UnprivilegedRun run;
  std::string scratch = (std::filesystem::temp_directory_path() / "ormuser-XXXXXX").string();
  if (mkdtemp(scratch.data()) == nullptr) return run;
  // The folder must change owner while the process is still root, as the child could not write in
  // it otherwise.
  if (geteuid() == 0 && chown(scratch.c_str(), kNobody, kNobody) != 0) {
    rmdir(scratch.c_str());
    return run;
  }
  std::array<int, 2> reason_pipe{};
  if (pipe(reason_pipe.data()) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(reason_pipe[0]);
    // The order matters: once setuid has given up root, the groups could no longer be changed.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(200);
    const std::string reason = WhyUnreachable(scratch);
    if (!reason.empty()) {
      if (write(reason_pipe[1], reason.data(), reason.size()) < 0) _exit(200);
      _exit(kCannotReach);
    }
    close(reason_pipe[1]);
    setenv("TMPDIR", scratch.c_str(), 1);
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // copied from the test process.
    _exit(body());
  }
  // While the parent held this end open, its read loop would never see the end of the pipe.
  close(reason_pipe[1]);
  std::array<char, 512> reason{};
  ssize_t got = 0;
  while (child > 0 && (got = read(reason_pipe[0], reason.data(), reason.size())) > 0) {
    run.skip_reason.append(reason.data(), static_cast<std::size_t>(got));
  }
  close(reason_pipe[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && run.skip_reason.empty()) {
    run.status = WEXITSTATUS(status);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return run;
}
