#pragma once
#include <ostream>
#include <string>

// ormtool text FILE [-o OUT]: the issue as UTF-8 text in reading order, as
// the reader shows it (issue_text.h). A file the reader's menu refuses gets
// the reader's own sentence and status (1); 2 when the file cannot be read
// or the text cannot be written.
int RunText(const std::string& data_file, const std::string& output, std::ostream& out, std::ostream& errors);
