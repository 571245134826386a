#pragma once
#include <string>
#include <vector>

#include "ormtool/issue_source.h"

// The limits of what the reader shows whole.
constexpr std::size_t kMinSections = 2, kMaxSections = 7;
constexpr std::size_t kMaxItemsPerSection = 10;
constexpr std::size_t kMaxNames = 59;
constexpr std::size_t kMaxSectionNameChars = 29;
constexpr std::size_t kMaxItemNameChars = 30;
constexpr std::size_t kMaxLineChars = 63;
constexpr std::size_t kMaxHeaderChars = 62;
constexpr std::size_t kMaxArticleLines = 750;
constexpr std::size_t kMaxArticleBytes = 32767;
constexpr std::size_t kBarRightLimit = 80;

// Lays out and scrambles the data file; refuses, with one message per
// problem naming the source file and line, whatever the reader cannot show whole.
std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors);
