#pragma once
#include <functional>
#include <string>

// Runs `body` in a child process that is not root (root reads and writes
// whatever it likes, so permission tests must drop it), with a TMPDIR of
// its own that the user it runs as may write, wherever TMPDIR is. Where
// that user cannot reach the scratch folder or the programs under test
// (a TMPDIR or checkout only root may enter), the body does not run and
// `skip_reason` says why; the test then skips with it.
struct UnprivilegedRun {
  int status = -1;  // the body's exit status; -1 when the child could not run
  std::string skip_reason;
  bool Skipped() const { return !skip_reason.empty(); }
};
UnprivilegedRun RunAsUnprivileged(const std::function<int()>& body);

#define ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(run) \
  if ((run).Skipped()) GTEST_SKIP() << (run).skip_reason
