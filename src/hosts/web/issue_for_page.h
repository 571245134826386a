#pragma once
#include <string>

#include "formats/issue_text.h"

// The issue as the page's text view builds it: JSON of its sections and
// items, {"sections": [{"name", "items": [{"name", "shows": "article" |
// "picture" | "nothing", "picture", "header": [title, subject, author],
// "body": [lines]}]}]}.
std::string IssueJson(const IssueText& issue);
