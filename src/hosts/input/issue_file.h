#pragma once
#include <string>
#include <string_view>

// An issue named on the command line or dropped on the window: a data file
// of any name, or a folder that holds the data file by the name the program
// opens (kDataFileName).
struct IssueFile {
  std::string data_file;  // the data file itself; empty when there is none
  std::string problem;    // one sentence for standard error when there is none
};
IssueFile FindIssueFile(const std::string& path);
// The same, and then the file's first bytes checked by the rules of ormtool
// check: a file the menu could not start on is no issue, and the sentence
// says what is wrong with it.
IssueFile FindReadableIssueFile(const std::string& path);

// Puts the data file into `folder` under the name the program opens, as a
// hard link where the file system allows one, else as a copy of the bytes
// the reader can reach (kReachableDataFileBytes). False with a sentence
// when neither can be made; `folder_error` is then the errno of what failed
// in the folder, 0 where the data file failed.
bool PlaceIssueFile(const std::string& data_file, const std::string& folder, std::string& problem,
                    int& folder_error);

// Asks the reader to start again on another issue; thrown by a host from
// its input handling and caught where the program is run.
struct OpenIssueRequest {
  std::string data_file;
};
