#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "authoring/issue_source.h"

// The limits of what the reader shows whole.
constexpr std::size_t kMinSections = 2, kMaxSections = 7;
constexpr std::size_t kMaxItemsPerSection = 10;
constexpr std::size_t kMaxNames = 59;
constexpr std::size_t kMaxSectionNameChars = 29;
constexpr std::size_t kMaxItemNameChars = 30;
constexpr std::size_t kMaxLineChars = 63;
constexpr std::size_t kMaxHeaderChars = 38;  // columns 19 to 56, between the header's bars
constexpr std::size_t kMaxArticleLines = 750;
constexpr std::size_t kMaxArticleBytes = 32767;
constexpr std::size_t kBarRightLimit = 80;
constexpr std::size_t kGallerySectionNumber = 5;
constexpr std::size_t kGalleryPictures = 2;

// The bytes of an article as pack lays them out: each line ended by a carriage return.
std::string ArticleBytes(const SourceItem& item);
// A header line as the reader's header shows it: without its leading spaces.
std::string HeaderField(const std::string& line);

// One message per thing the reader cannot show whole, each naming the
// source file and line; a warning for what it shows otherwise than the
// author may think (a hot letter taken, a text in the gallery's place).
void CheckIssue(const IssueSource& issue, std::vector<std::string>& errors, std::vector<std::string>& warnings);
