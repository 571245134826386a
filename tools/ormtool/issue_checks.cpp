/*
 * Tests an issue's source against what the reader can show and adds messages that begin with the
 * file and line concerned. CheckIssue runs CheckMenu over the section and item names, then
 * CheckArticle over the articles, telling it which belong to the gallery. Menu problems point into
 * the issue's TOML file, article problems into the article's own file. Totals such as the
 * article's bytes or the width of the menu bar are kept as running sums, so a message can name the
 * place where the limit is first passed.
 */
#include "ormtool/issue_checks.h"

#include "formats/data_file_format.h"
#include "ormtool/cp437_text.h"

namespace {
constexpr const char* kHeaderNames[] = {"title", "subject", "author"};
constexpr uint8_t kLineEndByte = 13;

std::string TomlAt(int line) { return std::string(kIssueTomlName) + ":" + std::to_string(line); }
std::string TextAt(const SourceItem& item, std::size_t line) { return item.file + ":" + std::to_string(line); }
std::string Quoted(const std::string& cp437) { return "\"" + Cp437ToUtf8(cp437) + "\""; }

void CheckHeader(const SourceItem& item, bool in_gallery, std::vector<std::string>& errors) {
  // Ends early when header lines are missing, which CheckArticle reports.
  for (std::size_t i = 0; i < 3 && i < item.lines.size(); ++i) {
    // Measured without leading spaces: a title of 5 spaces and 60 letters counts as 60 here,
    // though CheckLines still refuses the line for its 65 characters.
    const std::string field = HeaderField(item.lines[i]);
    if (field.size() > kMaxHeaderChars) {
      errors.push_back(TextAt(item, i + 1) + ": the " + kHeaderNames[i] + " is " + std::to_string(field.size()) +
                       " characters long; the header shows " + std::to_string(kMaxHeaderChars));
    }
  }
  // Leading spaces do not hide the word, but the match is otherwise exact: "  Nothing" is caught
  // and "nothing" is not.
  if (!in_gallery && item.lines.size() >= 2 && HeaderField(item.lines[1]) == "Nothing") {
    errors.push_back(TextAt(item, 2) + ": the subject \"Nothing\" tells the reader to show nothing; "
                                       "only the gallery's captions may have it");
  }
}

void CheckLines(const SourceItem& item, std::vector<std::string>& errors) {
  std::size_t bytes = 0;
  bool size_reported = false;
  for (std::size_t i = 0; i < item.lines.size(); ++i) {
    const std::string& line = item.lines[i];
    const std::string where = TextAt(item, i + 1);
    if (line.size() > kMaxLineChars) {
      errors.push_back(where + ": is " + std::to_string(line.size()) + " characters long; the reader shows " +
                       std::to_string(kMaxLineChars) + " of a line");
    }
    // A carriage return inside a line would split it in two in the data file. The message gives
    // its position counted from 1.
    const std::size_t line_end = line.find(static_cast<char>(kLineEndByte));
    if (line_end != std::string::npos) {
      errors.push_back(where + ":" + std::to_string(line_end + 1) +
                       ": the character \u266A is code 13, which ends a line in the data file");
    }
    if (line.find('\0') != std::string::npos) errors.push_back(where + ": has a zero byte, which the reader drops");
    bytes += line.size() + 1;
    if (bytes > kMaxArticleBytes && !size_reported) {
      // Reported once, at the first line past the limit. The sum covers just the lines so far, so
      // the full size in the message comes from ArticleBytes.
      size_reported = true;
      errors.push_back(where + ": the article passes " + std::to_string(kMaxArticleBytes) +
                       " bytes here, the most an article holds; it has " + std::to_string(ArticleBytes(item).size()));
    }
  }
}

void CheckArticle(const SourceItem& item, bool in_gallery, std::vector<std::string>& errors) {
  if (item.lines.size() < 3) {
    errors.push_back(TextAt(item, item.lines.size() + 1) + ": the " + kHeaderNames[item.lines.size()] +
                     " line is missing; an article begins with its title, subject and author");
  }
  if (item.lines.size() > kMaxArticleLines) {
    errors.push_back(TextAt(item, kMaxArticleLines + 1) + ": the reader shows at most " +
                     std::to_string(kMaxArticleLines) + " lines; this text has " + std::to_string(item.lines.size()));
  }
  CheckHeader(item, in_gallery, errors);
  CheckLines(item, errors);
}

void CheckSectionName(const SourceSection& section, std::vector<std::string>& errors) {
  const std::string where = TomlAt(section.toml_line);
  // A name gets one message at most: if it is too long and also begins with a backslash, only its
  // length is reported.
  if (section.name.empty()) {
    errors.push_back(where + ": the section has an empty name; the menu bar needs 1 to " +
                     std::to_string(kMaxSectionNameChars) + " characters");
  } else if (section.name.size() > kMaxSectionNameChars) {
    errors.push_back(where + ": the section name " + Quoted(section.name) + " is " +
                     std::to_string(section.name.size()) + " characters long; the menu bar shows " +
                     std::to_string(kMaxSectionNameChars));
  } else if (section.name[0] == '\\') {
    errors.push_back(where + ": the section name " + Quoted(section.name) +
                     " begins with a backslash; pack puts the one the menu needs in front of every section name");
  }
}

void CheckItemName(const SourceItem& item, std::vector<std::string>& errors) {
  const std::string where = TomlAt(item.toml_line) + ": the item of " + item.file;
  if (item.name.empty()) {
    errors.push_back(where + " has an empty name; the menu list needs 1 to " + std::to_string(kMaxItemNameChars) +
                     " characters");
  } else if (item.name.size() > kMaxItemNameChars) {
    errors.push_back(where + " has the name " + Quoted(item.name) + " of " + std::to_string(item.name.size()) +
                     " characters; the menu list shows " + std::to_string(kMaxItemNameChars));
  } else if (item.name[0] == '\\') {
    errors.push_back(where + " has a name that begins with a backslash, which would make it a section on the menu");
  }
}

void CheckMenu(const IssueSource& issue, std::vector<std::string>& errors) {
  const auto& sections = issue.sections;
  if (sections.size() < kMinSections) {
    const int line = sections.empty() ? 1 : sections.back().toml_line;
    errors.push_back(TomlAt(line) + ": the issue has " + std::to_string(sections.size()) +
                     " section(s); the menu takes 2 to 7");
  } else if (sections.size() > kMaxSections) {
    // Index kMaxSections is the first section too many, the eighth.
    errors.push_back(TomlAt(sections[kMaxSections].toml_line) + ": this is section " +
                     std::to_string(kMaxSections + 1) + "; the menu takes 2 to 7");
  }
  std::size_t names = 0;
  // Each section adds its name and two columns. Seven names of 9 characters end in column 4 + 7 *
  // 11 = 81, one too far, and the message names the seventh section.
  std::size_t bar_right = 1 + 3;  // the left column, then the gap and the frame before the first title
  // Starts with the byte that holds the section count.
  std::size_t index_bytes = 1;
  bool bar_reported = false, names_reported = false, index_reported = false;
  // Counts sections and items together in the order of the menu and reports the 60th name, the
  // first that does not fit.
  auto count_name = [&](int line) {
    if (++names == kMaxNames + 1 && !names_reported) {
      names_reported = true;
      errors.push_back(TomlAt(line) + ": this is name " + std::to_string(names) +
                       " of the menu; sections and items together may have at most " + std::to_string(kMaxNames));
    }
  };
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const SourceSection& section = sections[s];
    CheckSectionName(section, errors);
    count_name(section.toml_line);
    bar_right += 2 + section.name.size();
    if (bar_right > kBarRightLimit && !bar_reported) {
      bar_reported = true;
      errors.push_back(TomlAt(section.toml_line) + ": with the section name " + Quoted(section.name) +
                       " the menu bar ends in column " + std::to_string(bar_right) + "; it must end by column 80");
    }
    index_bytes += kSectionHeaderBytes + kItemRecordBytes * section.items.size();
    if (index_bytes > kIndexBytes && !index_reported) {
      index_reported = true;
      errors.push_back(TomlAt(section.toml_line) + ": the index passes its 4096 bytes with this section");
    }
    // The gallery's section number counts from 1, while `s` counts from 0.
    const bool gallery = s + 1 == kGallerySectionNumber;
    for (std::size_t k = 0; k < section.items.size(); ++k) {
      const SourceItem& item = section.items[k];
      CheckItemName(item, errors);
      count_name(item.toml_line);
      // Testing for equality gives one message per section, at the 11th item, however many follow.
      if (k == kMaxItemsPerSection) {
        errors.push_back(TomlAt(item.toml_line) + ": this is item " + std::to_string(k + 1) + " of section " +
                         Quoted(section.name) + "; a list holds at most " + std::to_string(kMaxItemsPerSection));
      }
      // Reported once as well, at the first item past the pictures.
      if (gallery && k == kGalleryPictures) {
        errors.push_back(TomlAt(item.toml_line) + ": section 5 is the gallery, whose items 1 and 2 show the "
                                                  "pictures; item 3 and those after it would show nothing");
      }
    }
  }
}
}  // namespace

std::string ArticleBytes(const SourceItem& item) {
  std::string bytes;
  // The last line gets a line end too. CheckLines adds the same one byte per line, and the two
  // must agree for its limit to hold.
  for (const std::string& line : item.lines) bytes += line + static_cast<char>(kLineEndByte);
  return bytes;
}

std::string HeaderField(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  // A line that is empty or all spaces gives an empty field; without this case substr would throw
  // on npos.
  return first == std::string::npos ? std::string() : line.substr(first);
}

void CheckIssue(const IssueSource& issue, std::vector<std::string>& errors) {
  // Adds to `errors` without clearing it, with the messages on the menu ahead of those on the
  // articles.
  CheckMenu(issue, errors);
  for (std::size_t s = 0; s < issue.sections.size(); ++s) {
    for (const SourceItem& item : issue.sections[s].items) CheckArticle(item, s + 1 == kGallerySectionNumber, errors);
  }
}
