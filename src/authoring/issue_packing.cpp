/*
 * Loads an issue folder and builds its data file in memory, collecting messages from both steps.
 * Building is tried only after a load without errors.
 */
#include "authoring/issue_packing.h"

#include "authoring/data_file_builder.h"
#include "authoring/issue_checks.h"

PackedIssue PackIssueFolder(const std::string& directory, const PackOptions& options) {
  PackedIssue packed;
  const IssueSource issue = LoadIssueSource(directory, SourceOptions{.wrap = options.wrap}, packed.errors,
                                            packed.warnings);
  // Each early return of the load has reported its reason, and there are no sections to check.
  if (!issue.toml_read) return packed;
  if (packed.errors.empty()) {
    packed.bytes = BuildDataFile(issue, packed.errors, packed.warnings);
  } else {
    // Checked all the same, so that one run names every fault.
    CheckIssue(issue, packed.errors, packed.warnings);
  }
  // The errors may be empty here; only the warnings then say why Packed() is false.
  if (options.strict && !packed.warnings.empty()) packed.bytes.clear();
  return packed;
}

std::string AsWarning(const std::string& message) {
  const std::size_t after_where = message.find(": ");
  if (after_where == std::string::npos) return "warning: " + message;
  return message.substr(0, after_where + 2) + "warning: " + message.substr(after_where + 2);
}
