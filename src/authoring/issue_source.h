#pragma once
#include <cstddef>
#include <string>
#include <vector>

// An issue as its editable sources give it: issue.toml and one UTF-8 text
// per item, converted to the reader's code page 437 bytes.
struct SourceItem {
  std::string name;          // code page 437
  std::string file;          // as issue.toml names it
  std::vector<std::string> lines;  // code page 437, without line ends
  int toml_line = 0;         // where its [[section.item]] stands in issue.toml
  // The line of the text each of `lines` comes from, 1-based: with wrapping,
  // one line of the text gives several. Empty: line for line.
  std::vector<std::size_t> text_lines;
  bool read = true;   // false when the text could not be read (already reported)
  bool named = true;  // false when issue.toml gives it no name (already reported)
};

struct SourceSection {
  std::string name;  // code page 437, without the leading backslash
  std::vector<SourceItem> items;
  int toml_line = 0;  // where its [[section]] stands in issue.toml
  bool named = true;     // false when issue.toml gives it no name (already reported)
  bool gallery = false;  // gallery = true: meant to be the gallery
};

constexpr const char* kIssueTomlName = "issue.toml";

struct IssueSource {
  int number = 9;
  std::vector<SourceSection> sections;
  bool toml_read = false;  // issue.toml was read and parsed; the sections are what it says
};

struct SourceOptions {
  // Break the body lines longer than the reader's 63 columns at spaces, in
  // place of refusing them.
  bool wrap = false;
};

// Reads DIR/issue.toml and the texts it names. Each problem is one message
// naming the file and line, every one found, not only the first; the issue
// is usable only when there are none. Warnings are for what the reader
// shows otherwise than the author may think.
IssueSource LoadIssueSource(const std::string& directory, const SourceOptions& options,
                            std::vector<std::string>& errors, std::vector<std::string>& warnings);
IssueSource LoadIssueSource(const std::string& directory, std::vector<std::string>& errors);

// The line of the text that an item's line `index` (0-based) comes from; one
// past its last line for an index past its end.
std::size_t TextLineOf(const SourceItem& item, std::size_t index);
