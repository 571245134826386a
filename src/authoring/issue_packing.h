#pragma once
#include <string>
#include <vector>

#include "authoring/issue_source.h"

struct PackOptions {
  bool wrap = false;    // break long body lines at spaces
  bool strict = false;  // refuse on a warning too
};

// An issue folder packed in memory: the data file's bytes, or none when
// there is a problem. Every problem and warning is there, each naming its
// file (relative to the folder) and line.
struct PackedIssue {
  std::string bytes;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool Packed() const { return !bytes.empty(); }
};

PackedIssue PackIssueFolder(const std::string& directory, const PackOptions& options);

// "issue.toml:12: warning: ...", as compilers write theirs.
std::string AsWarning(const std::string& message);
