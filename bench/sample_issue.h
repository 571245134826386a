#pragma once
#include <string>
#include <vector>

// Runs a program to its end, standard input and output on /dev/null.
int RunQuietly(std::vector<std::string> arguments);

// The sample issue, packed once for the benchmark into a directory of its
// own, removed when the benchmark ends.
const std::string& SampleIssueDirectory();
