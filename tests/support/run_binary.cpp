/*
 * Runs the reader or another program through RunToEnd and flattens the outcome to an exit code and
 * two strings. RunReaderHeadless puts the reader command first, then the host and directory
 * options, then the caller's arguments.
 */
#include "support/run_binary.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/child_process.h"

ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  EnvironmentChanges changes;
  for (const std::string& variable : environment) {
    // Each entry needs an equals sign; only the first one splits it, so the value may contain
    // more.
    const std::size_t equals = variable.find('=');
    changes.emplace_back(variable.substr(0, equals), variable.substr(equals + 1));
  }
  const Finished finished = RunToEnd(arguments, changes, "", std::chrono::hours(1));
  // A program killed after the hour has no status and reports -1.
  return {finished.status.value_or(-1), finished.out, finished.err};
}

std::vector<std::string> ReaderCommand() {
  const char* given = std::getenv("ORM_READER_COMMAND");
  // An empty variable counts as unset.
  if (given == nullptr || *given == '\0') return {ORM_READER_BINARY};
  std::vector<std::string> words;
  std::istringstream text(given);
  // Splits on white space alone with no quoting, so a path containing a space would become two
  // words.
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

ProcessResult RunReaderHeadless(const std::string& directory, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = ReaderCommand();
  command.insert(command.end(), {"--host=headless", "-C", directory});
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command);
}

void CopySampleIssue(const std::string& directory) {
  std::filesystem::copy_file(ORM_SAMPLE_ISSUE, directory + "/NEWS0009.ORM",
                             std::filesystem::copy_options::overwrite_existing);
}
