#pragma once
#include <string>
#include <vector>

// Runs a program to its end, with standard input from /dev/null; each
// variable given ("NAME=value") replaces the inherited one of its name.
struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};
ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// The command that starts the reader under test: the native reader, or the
// words of ORM_READER_COMMAND where that is set (the web build under node).
std::vector<std::string> ReaderCommand();

// The reader under test, headless in `directory`, with extra arguments.
ProcessResult RunReaderHeadless(const std::string& directory, const std::vector<std::string>& arguments);

// Puts the sample issue, packed once by the build, into directory/NEWS0009.ORM.
void CopySampleIssue(const std::string& directory);
