#include "ormtool/check_command.h"

#include <cstdio>

#include "formats/data_file_format.h"
#include "ormtool/check_findings.h"
#include "ormtool/whole_files.h"

namespace {
std::string Hex(std::size_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%zX", value);
  return text;
}

// What lies past the bytes the index can reach is never read, whatever it is.
void FindUnreachableRest(std::string_view file, std::size_t file_bytes, std::vector<Finding>& findings) {
  if (file_bytes <= file.size()) return;
  findings.push_back({file.size(), "", "the file has " + std::to_string(file_bytes) +
                                           " bytes; the index cannot reach past its first " +
                                           std::to_string(file.size()) + ", and the reader never reads the rest"});
}

std::vector<Finding> FindProblems(std::string_view file, std::size_t file_bytes) {
  std::vector<Finding> findings;
  if (file.size() <= kIndexFileOffset) {
    findings.push_back({file.size(), "", "the file has no index: the reader finds no sections and the menu "
                                         "refuses to start"});
    return findings;
  }
  const DataFileIndex index = ReadDataFileIndex(file, kIndexBytes);
  std::vector<KeptItem> kept;
  FindIndexProblems(file, index, kept, findings);
  for (const KeptItem& item : kept) FindArticleProblems(file, item, findings);
  FindUnreachableRest(file, file_bytes, findings);
  return findings;
}
}  // namespace

int RunCheck(const std::string& path, std::ostream& out, std::ostream& errors) {
  std::string error;
  const auto file = ReadDataFileBytes(path, error);
  if (!file) {
    errors << "ormtool check: " << error << "\n";
    return 2;
  }
  const std::vector<Finding> findings = FindProblems(file->bytes, file->file_bytes);
  for (const Finding& finding : findings) {
    out << path << ", byte " << finding.offset << " (0x" << Hex(finding.offset) << "): ";
    if (!finding.where.empty()) out << finding.where << ": ";
    out << finding.message << "\n";
  }
  if (findings.empty()) {
    out << path << ": nothing the reader would cut, skip or refuse\n";
    return 0;
  }
  out << path << ": " << findings.size() << " finding(s)\n";
  return 1;
}
