/*
 * Carries out the check subcommand and turns what it finds into printed lines and an exit status.
 * A directory that holds the issue's TOML file goes to CheckSources, which runs the packer and
 * prints its errors and warnings. Another path is read as a data file: FindProblems collects the
 * findings, and RunCheck prints them and counts the warnings among them to choose the status.
 */
#include "ormtool/check_command.h"

#include <cstdio>
#include <filesystem>

#include "authoring/whole_files.h"
#include "formats/data_file_format.h"
#include "ormtool/check_findings.h"

namespace {
std::string Hex(std::size_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%zX", value);
  return text;
}

std::vector<Finding> FindProblems(std::string_view file) {
  std::vector<Finding> findings;
  // Equality counts as no index too, because a file of exactly kIndexFileOffset bytes has none
  // left for the section count.
  if (file.size() <= kIndexFileOffset) {
    findings.push_back({file.size(), "", "the file has no index: the reader finds no sections and the menu "
                                         "refuses to start"});
    return findings;
  }
  const DataFileIndex index = ReadDataFileIndex(file, kIndexBytes);
  std::vector<KeptItem> kept;
  // Has to come before the loop, since it fills `kept`; when nothing is kept, no article is looked
  // at.
  FindIndexProblems(file, index, kept, findings);
  for (const KeptItem& item : kept) FindArticleProblems(file, item, findings);
  return findings;
}

int CheckSources(const std::string& directory, std::ostream& out, const PackOptions& options) {
  const PackedIssue packed = PackIssueFolder(directory, options);
  for (const std::string& problem : packed.errors) out << directory << "/" << problem << "\n";
  for (const std::string& warning : packed.warnings) out << directory << "/" << AsWarning(warning) << "\n";
  if (packed.errors.empty() && packed.warnings.empty()) {
    out << directory << ": nothing pack would refuse or warn of\n";
    return 0;
  }
  out << directory << ": " << packed.errors.size() << " problem(s), " << packed.warnings.size() << " warning(s)\n";
  return packed.Packed() ? 0 : 1;
}
}  // namespace

int RunCheck(const std::string& path, std::ostream& out, std::ostream& errors, const PackOptions& options) {
  // With an error code these calls answer false instead of throwing, so a path that cannot be
  // looked up falls through to the read below, which supplies the message.
  std::error_code look;
  if (std::filesystem::is_directory(path, look) && std::filesystem::exists(path + "/" + kIssueTomlName, look)) {
    return CheckSources(path, out, options);
  }
  std::string error;
  const auto file = ReadDataFileBytes(path, error);
  if (!file) {
    errors << "ormtool check: " << error << "\n";
    return 2;
  }
  const std::vector<Finding> findings = FindProblems(*file);
  std::size_t warnings = 0;
  for (const Finding& finding : findings) {
    out << path << ", byte " << finding.offset << " (0x" << Hex(finding.offset) << "): ";
    if (finding.warning) out << "warning: ";
    if (!finding.where.empty()) out << finding.where << ": ";
    out << finding.message << "\n";
    warnings += finding.warning ? 1 : 0;
  }
  if (findings.empty()) {
    out << path << ": nothing the reader would cut, skip or refuse\n";
    return 0;
  }
  // The list is not empty here, so equal counts mean warnings and nothing else. Three findings
  // with one warning among them are summed up further down as 2 findings and 1 warning.
  if (warnings == findings.size()) {
    out << path << ": nothing the reader would cut, skip or refuse; " << warnings << " warning(s)\n";
    return options.strict ? 1 : 0;
  }
  out << path << ": " << findings.size() - warnings << " finding(s)";
  if (warnings != 0) out << ", " << warnings << " warning(s)";
  out << "\n";
  return 1;
}
