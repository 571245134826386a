#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A line broken at spaces into lines of at most `columns` characters, each
// after the first indented as the line is; a word longer than a line is cut.
// A line that fits comes back as it is.
std::vector<std::string> WrapLine(const std::string& line, std::size_t columns);
