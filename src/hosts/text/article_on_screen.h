#pragma once
#include <optional>
#include <string>

#include "formats/issue_text.h"
#include "hosts/text/screen_text.h"

// The article of the issue that the viewer shows: the one whose header
// stands in the header and whose lines stand in the window at some top
// line; nothing on any other screen.
const ItemText* ArticleOnScreen(const IssueText& issue, const TextScreen& screen);

// The issue the program reads, from its data file in the current folder.
std::optional<IssueText> IssueOfTheRun();
// The whole of the article on the screen as `ormtool text` gives it, its
// header and every body line; nothing when the screen shows no article.
std::optional<std::string> ArticleTextOnScreen(const TextScreen& screen);
