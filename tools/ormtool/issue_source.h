#pragma once
#include <string>
#include <vector>

// An issue as its editable sources give it: issue.toml and one UTF-8 text
// per item, converted to the reader's code page 437 bytes.
struct SourceItem {
  std::string name;          // code page 437
  std::string file;          // as issue.toml names it
  std::vector<std::string> lines;  // code page 437, without line ends
  int toml_line = 0;         // where its [[section.item]] stands in issue.toml
};

struct SourceSection {
  std::string name;  // code page 437, without the leading backslash
  std::vector<SourceItem> items;
  int toml_line = 0;  // where its [[section]] stands in issue.toml
};

constexpr const char* kIssueTomlName = "issue.toml";

struct IssueSource {
  int number = 9;
  std::vector<SourceSection> sections;
};

// Reads DIR/issue.toml and the texts it names. Each problem is one message
// naming the file and line; the issue is usable only when there are none.
IssueSource LoadIssueSource(const std::string& directory, std::vector<std::string>& errors);
