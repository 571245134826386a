/*
 * Forks so that giving up root touches only the child, whose result returns as an exit status of 0
 * to 255.
 */
#include "support/as_other_user.h"

#include <sys/wait.h>
#include <unistd.h>

int RunAsUnprivileged(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group must change first, since setgid is no longer permitted once the user is
    // unprivileged. Status 200 reports a failed drop.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(200);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
