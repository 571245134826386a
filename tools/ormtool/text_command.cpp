/*
 * Reads a data file whole, turns it into one UTF-8 text and writes that to the stream or to a
 * file. Nothing is written until the whole text has been built.
 */
#include "ormtool/text_command.h"

#include "authoring/whole_files.h"
#include "formats/issue_text.h"
#include "formats/shell_word.h"

namespace {
// The reader's status for a data file its menu refuses.
constexpr int kRefusedStatus = 1;
// Also returned when the text cannot be written.
constexpr int kUnreadableStatus = 2;
}  // namespace

int RunText(const std::string& data_file, const std::string& output, std::ostream& out, std::ostream& errors) {
  std::string error;
  const auto file = ReadDataFileBytes(data_file, error);
  if (!file) {
    errors << "ormtool text: " << error << "\n";
    return kUnreadableStatus;
  }
  std::string refusal;
  const auto issue = ReadIssueText(file->bytes, refusal);
  if (!issue) {
    errors << "ormtool text: the data file's index is damaged, so the menu cannot be shown; `ormtool check "
           << formats::ShellWord(data_file) << "` says where.\n";
    return kRefusedStatus;
  }
  const std::string text = IssueAsText(*issue);
  if (output.empty() || output == "-") {
    out << text;
    // With the buffer main installs, a failed write does not show here, because its sync reports
    // success; Finished turns the status into 74 afterwards.
    return out.flush() ? 0 : kUnreadableStatus;
  }
  if (!WriteFileAtomically(output, text, errors)) return kUnreadableStatus;
  return 0;
}
