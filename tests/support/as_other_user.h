#pragma once
#include <functional>

// Runs `body` in a child process that is not root (root reads and writes
// whatever it likes, so permission tests must drop it). Returns the exit
// status the body gives; -1 when the child could not run.
int RunAsUnprivileged(const std::function<int()>& body);
