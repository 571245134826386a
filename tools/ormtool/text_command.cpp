#include "ormtool/text_command.h"

#include <string_view>

#include "authoring/whole_files.h"
#include "formats/issue_text.h"

namespace {
// The reader's status for a data file its menu refuses.
constexpr int kRefusedStatus = 1;
constexpr int kUnreadableStatus = 2;

// A path as one word of a command to paste into a shell, as the reader quotes it.
std::string ShellWord(const std::string& path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=.,:/@%";
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
  std::string word = "'";
  for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}
}  // namespace

int RunText(const std::string& data_file, const std::string& output, std::ostream& out, std::ostream& errors) {
  std::string error;
  const auto file = ReadDataFileBytes(data_file, error);
  if (!file) {
    errors << "ormtool text: " << error << "\n";
    return kUnreadableStatus;
  }
  std::string refusal;
  const auto issue = ReadIssueText(*file, refusal);
  if (!issue) {
    errors << "ormtool text: the data file's index is damaged, so the menu cannot be shown; `ormtool check "
           << ShellWord(data_file) << "` says where.\n";
    return kRefusedStatus;
  }
  const std::string text = IssueAsText(*issue);
  if (output.empty() || output == "-") {
    out << text;
    return out.flush() ? 0 : kUnreadableStatus;
  }
  if (!WriteFileAtomically(output, text, errors)) return kUnreadableStatus;
  return 0;
}
