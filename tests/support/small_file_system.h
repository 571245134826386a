#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Runs `body` in a child process that sees a file system of its own at
// `folder`: an empty tmpfs of `bytes` (whole pages), read-only when asked,
// seen by no other process and gone when the child ends. So a test makes a
// full or read-only TMPDIR without touching the machine's. Returns the
// body's status, or kNoSmallFileSystem where this machine allows no mount
// namespace (the test then skips, saying so).
constexpr int kNoSmallFileSystem = 201;
int RunWithSmallFileSystem(const std::string& folder, std::size_t bytes, bool read_only,
                           const std::function<int()>& body);
