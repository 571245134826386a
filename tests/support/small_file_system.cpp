/*
 * Forks a child, moves it into its own mount namespace, mounts a tmpfs over the folder and runs
 * the body there. The body's result comes back to the parent only as an exit status, so just its
 * low eight bits survive.
 */
#include "support/small_file_system.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {
bool WriteWhole(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// A mount namespace of the child's own: as root directly, otherwise inside
// a user namespace in which the child is root.
bool EnterOwnMountNamespace() {
  if (geteuid() == 0) return unshare(CLONE_NEWNS) == 0;
  // Read before unshare: inside the new user namespace the ids have no mapping yet, so these calls
  // would no longer give the outer ones.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Without privilege, the kernel accepts a gid_map only after setgroups is denied.
  return WriteWhole("/proc/self/setgroups", "deny") &&
         WriteWhole("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteWhole("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}
}  // namespace

int RunWithSmallFileSystem(const std::string& folder, std::size_t bytes, bool read_only,
                           const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Making every mount private first keeps the tmpfs from propagating to the parent's namespace.
    if (!EnterOwnMountNamespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      _exit(kNoSmallFileSystem);
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    const unsigned long flags = MS_NOSUID | MS_NODEV | (read_only ? MS_RDONLY : 0);
    if (mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) _exit(kNoSmallFileSystem);
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
