#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The issue as the reader shows it, in reading order, in UTF-8: what a
// person reads on the screens, with none of the frames around it.
struct ItemText {
  enum class Shows { Article, Picture, Nothing };
  std::string name;  // the entry in the menu's list
  Shows shows = Shows::Article;
  std::string picture;                // for a picture: its short name
  std::array<std::string, 3> header;  // title, subject and author, as the header shows them
  std::vector<std::string> body;      // every line the window shows, scrolled from top to end
};

struct SectionText {
  std::string name;  // as the menu's bar shows it
  std::vector<ItemText> items;
};

struct IssueText {
  std::vector<SectionText> sections;
};

// Reads a data file's bytes as the reader does. Nothing, with the menu's
// refusal in `refusal`, when the reader would not get past its menu.
std::optional<IssueText> ReadIssueText(std::string_view file, std::string& refusal);

// One item as text: for an article its header and body lines, for a picture
// its name, and a note where the reader shows nothing.
std::string ItemAsText(const ItemText& item);
// The whole issue: each section's name and each item's name underlined,
// then the item as ItemAsText gives it.
std::string IssueAsText(const IssueText& issue);
