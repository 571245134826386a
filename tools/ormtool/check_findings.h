#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reader_menu.h"

// One thing the reader would cut, skip or refuse, and where in the file.
struct Finding {
  std::size_t offset = 0;
  std::string where;    // section and item, when it concerns one
  std::string message;
  bool warning = false;  // the reader shows it, though otherwise than the author may think
};

// What the reader makes of the index and the menu built from it; fills `kept`
// with the items whose articles it can open. Gives the message the menu
// refuses to start with, or nothing when it starts.
std::string FindIndexProblems(std::string_view file, const DataFileIndex& index, std::vector<KeptItem>& kept,
                       std::vector<Finding>& findings);
// What the reader makes of one article.
void FindArticleProblems(std::string_view file, const KeptItem& item, std::vector<Finding>& findings);

// "section 2 "Reader", item 3 "the Article viewer"", names in UTF-8.
std::string DescribeItem(const KeptItem& item);
std::string DescribeSection(std::size_t number, const IndexSection& section);
