#pragma once
#include <string>

// The process's current directory as an absolute path; "." when it cannot
// be told (removed, or deeper than a path can say).
std::string WorkingDirectory();
