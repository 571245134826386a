#pragma once
#include <ostream>
#include <string>

// ormtool check FILE: what the reader would cut, skip or refuse in a data
// file, one line each with its file offset. 0 when there is nothing to
// report, 1 when there is, 2 when the file cannot be read.
int RunCheck(const std::string& path, std::ostream& out, std::ostream& errors);
