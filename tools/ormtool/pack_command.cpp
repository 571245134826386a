/*
 * Loads the issue's sources, builds the data file in memory and writes it only when neither step
 * reported a problem.
 */
#include "ormtool/pack_command.h"

#include "ormtool/data_file_builder.h"
#include "ormtool/issue_source.h"
#include "ormtool/whole_files.h"

int RunPack(const std::string& directory, const std::string& output, std::ostream& errors) {
  std::vector<std::string> problems;
  const IssueSource issue = LoadIssueSource(directory, problems);
  std::string bytes;
  // Building is skipped after a failed load, since the issue may then be partial.
  if (problems.empty()) bytes = BuildDataFile(issue, problems);
  if (!problems.empty()) {
    for (const std::string& problem : problems) errors << directory << "/" << problem << "\n";
    errors << "ormtool pack: " << problems.size() << " problem(s); " << output << " was not written\n";
    return 1;
  }
  return WriteFileAtomically(output, bytes, errors) ? 0 : 1;
}
