#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "authoring/issue_checks.h"
#include "authoring/issue_source.h"

// The 80 bytes before the index, which the reader never reads: a line of
// text that names the issue, padded with spaces, and an end-of-file mark.
constexpr std::string_view kHeaderText = "ormnews data file, issue ";
std::string DataFileHeader(int issue_number);

// Lays out and scrambles the data file: the header, the index, then the
// articles in menu order right after it. Refuses, with one message per
// problem naming the source file and line, whatever the reader cannot show whole.
std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors);
std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors,
                          std::vector<std::string>& warnings);
