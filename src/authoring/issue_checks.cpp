/*
 * Checks an issue against the limits of the menu and the reader, and words a message for each
 * problem with the file and line to correct. CheckIssue looks at the menu as a whole, then at the
 * article of each item that was read, then gathers warnings. The checks add to the caller's lists
 * and carry on after a problem, so one run can show many. Lines and names are code page 437 bytes
 * here, so a string's size is its width in characters.
 */
#include "authoring/issue_checks.h"

#include "authoring/cp437_text.h"
#include "authoring/hot_letters.h"
#include "authoring/quoted_text.h"
#include "formats/data_file_format.h"

namespace {
// In the order of an article's first three lines: CheckHeader uses the line's index, and
// CheckArticle the number of lines present, which is the index of the first one missing.
constexpr const char* kHeaderNames[] = {"title", "subject", "author"};
// ArticleBytes writes this byte after each line and CheckLines refuses it inside one, so the line
// ends in the file stay unambiguous.
constexpr uint8_t kLineEndByte = 13;

std::string TomlAt(int line) { return std::string(kIssueTomlName) + ":" + std::to_string(line); }
// Where the item's line `number` (1-based, as the reader counts) comes from in its text.
std::string TextAt(const SourceItem& item, std::size_t number) {
  return item.file + ":" + std::to_string(TextLineOf(item, number - 1));
}
// Names and lines are held in code page 437 while messages are UTF-8, so the text is converted
// before it is quoted.
std::string Quoted(const std::string& cp437) { return QuotedText(Cp437ToUtf8(cp437)); }

void CheckHeader(const SourceItem& item, bool in_gallery, std::vector<std::string>& errors) {
  // A short article has fewer than three lines, and CheckArticle still calls this after reporting
  // that, so the loop stops at whichever end comes first.
  for (std::size_t i = 0; i < 3 && i < item.lines.size(); ++i) {
    // Leading spaces do not count toward the length, but trailing ones do.
    const std::string field = HeaderField(item.lines[i]);
    if (field.size() > kMaxHeaderChars) {
      errors.push_back(TextAt(item, i + 1) + ": the " + kHeaderNames[i] + " is " + std::to_string(field.size()) +
                       " characters long; the header shows " + std::to_string(kMaxHeaderChars));
    }
  }
  // The comparison is exact after the leading spaces are dropped: "  Nothing" is refused, while
  // "nothing" and "Nothing " pass.
  if (!in_gallery && item.lines.size() >= 2 && HeaderField(item.lines[1]) == "Nothing") {
    errors.push_back(TextAt(item, 2) + ": the subject \"Nothing\" tells the reader to show nothing; "
                                       "only the gallery's captions may have it");
  }
}

void CheckLines(const SourceItem& item, std::vector<std::string>& errors) {
  // Running size of the article as ArticleBytes would lay it out, including the line end bytes.
  std::size_t bytes = 0;
  bool size_reported = false;
  for (std::size_t i = 0; i < item.lines.size(); ++i) {
    const std::string& line = item.lines[i];
    const std::string where = TextAt(item, i + 1);
    if (line.size() > kMaxLineChars) {
      errors.push_back(where + ": is " + std::to_string(line.size()) + " characters long; the reader shows " +
                       std::to_string(kMaxLineChars) + " of a line and cuts " + Quoted(line.substr(kMaxLineChars)) +
                       " (pack --wrap breaks long lines at spaces)");
    }
    // Only the first such byte of a line is reported. Its position is counted from 0, so 1 is
    // added to give a column.
    const std::size_t line_end = line.find(static_cast<char>(kLineEndByte));
    if (line_end != std::string::npos) {
      errors.push_back(where + ":" + std::to_string(line_end + 1) +
                       ": the character \u266A is code 13, which ends a line in the data file");
    }
    // The 1 is the line end: lines of 5 and 0 characters take 6 + 1 = 7 bytes. This must match
    // ArticleBytes, or the size check would disagree with what is written to the file.
    bytes += line.size() + 1;
    // The message goes to the line where the total first passes the limit, and the flag keeps the
    // later lines from repeating it.
    if (bytes > kMaxArticleBytes && !size_reported) {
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
  // The place given is the first line beyond the limit. If the last line's number in the source
  // text differs from the count of lines, wrapping has changed the count, and the message says so,
  // since the author would not find that many lines in the file.
  if (item.lines.size() > kMaxArticleLines) {
    errors.push_back(TextAt(item, kMaxArticleLines + 1) + ": the reader shows at most " +
                     std::to_string(kMaxArticleLines) + " lines; this text has " + std::to_string(item.lines.size()) +
                     (TextLineOf(item, item.lines.size() - 1) != item.lines.size() ? " once wrapped" : ""));
  }
  CheckHeader(item, in_gallery, errors);
  CheckLines(item, errors);
}

void CheckSectionName(const SourceSection& section, std::vector<std::string>& errors) {
  const std::string where = TomlAt(section.toml_line);
  // A section not marked as named gets no message about its name. For the others the branches
  // exclude each other, so a name that is both too long and begins with a backslash is reported
  // only for its length.
  if (!section.named) {
    return;
  } else if (section.name.empty()) {
    errors.push_back(where + ": the section has an empty name; the menu bar needs 1 to " +
                     std::to_string(kMaxSectionNameChars) + " characters");
  } else if (section.name.size() > kMaxSectionNameChars) {
    errors.push_back(where + ": the section name " + Quoted(section.name) + " is " +
                     std::to_string(section.name.size()) + " characters long; the menu bar shows " +
                     std::to_string(kMaxSectionNameChars));
  } else if (section.name[0] == '\\') {
    // BuildDataFile adds the backslash itself, so one written here would be doubled in the index.
    errors.push_back(where + ": the section name " + Quoted(section.name) +
                     " begins with a backslash; pack puts the one the menu needs in front of every section name");
  }
}

void CheckItemName(const SourceItem& item, std::vector<std::string>& errors) {
  const std::string where = TomlAt(item.toml_line) + ": the item of " + item.file;
  if (!item.named) {
    return;
  } else if (item.name.empty()) {
    errors.push_back(where + " has an empty name; the menu list needs 1 to " + std::to_string(kMaxItemNameChars) +
                     " characters");
  } else if (item.name.size() > kMaxItemNameChars) {
    errors.push_back(where + " has the name " + Quoted(item.name) + " of " + std::to_string(item.name.size()) +
                     " characters; the menu list shows " + std::to_string(kMaxItemNameChars));
  } else if (item.name[0] == '\\') {
    // The backslash is what sets section names apart in the index: BuildDataFile puts it before
    // those and writes item names as they are.
    errors.push_back(where + " has a name that begins with a backslash, which would make it a section on the menu");
  }
}

// A hot letter that an earlier entry of the same bar or list has.
template <typename Entry>
void WarnTakenHotLetters(const std::vector<Entry>& entries, const std::string& what, const std::string& list,
                         std::vector<std::string>& warnings) {
  std::vector<std::string> names;
  for (const Entry& entry : entries) names.push_back(entry.name);
  // Each entry is compared with those before it, and the earliest holder is named: for "News",
  // "Notes" and "Nature" the last two both point to "News". Empty names have no hot letter and
  // raise nothing.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto taken_by = HotLetterTakenBy(names, k);
    if (!taken_by) continue;
    // A result from HotLetterTakenBy means that names[k] has a hot letter, so the value can be
    // taken without a test.
    warnings.push_back(TomlAt(entries[k].toml_line) + ": the " + what + " " + Quoted(names[k]) +
                       " has the hot letter " + *HotLetterOf(names[k]) + ", which " + Quoted(names[*taken_by]) + " " +
                       list + " takes first; the letter never picks this one");
  }
}

void WarnGallery(const IssueSource& issue, std::vector<std::string>& warnings) {
  static constexpr const char* kPictures[] = {"the title picture", "the second picture"};
  for (std::size_t s = 0; s < issue.sections.size(); ++s) {
    const SourceSection& section = issue.sections[s];
    // Section numbers count from 1 and the index from 0.
    const bool is_gallery = s + 1 == kGallerySectionNumber;
    if (section.gallery && !is_gallery) {
      warnings.push_back(TomlAt(section.toml_line) + ": gallery = true, but this is section " + std::to_string(s + 1) +
                         "; only section 5 shows the pictures, and this one shows its texts");
    }
    // What remains is the gallery section without its mark in the source. Its first items get a
    // warning each because their texts would be replaced by pictures; marking the section as the
    // gallery silences them.
    if (!is_gallery || section.gallery) continue;
    for (std::size_t k = 0; k < section.items.size() && k < kGalleryPictures; ++k) {
      warnings.push_back(TomlAt(section.items[k].toml_line) + ": section 5 is the gallery: for item " +
                         std::to_string(k + 1) + " the reader shows " + kPictures[k] + ", never the text of " +
                         section.items[k].file + "; give the section gallery = true if that is meant");
    }
  }
}

void CheckMenu(const IssueSource& issue, std::vector<std::string>& errors) {
  const auto& sections = issue.sections;
  if (sections.size() < kMinSections) {
    const int line = sections.empty() ? 1 : sections.back().toml_line;
    errors.push_back(TomlAt(line) + ": the issue has " + std::to_string(sections.size()) +
                     " section(s); the menu takes 2 to 7");
  } else if (sections.size() > kMaxSections) {
    errors.push_back(TomlAt(sections[kMaxSections].toml_line) + ": this is section " +
                     std::to_string(kMaxSections + 1) + "; the menu takes 2 to 7");
  }
  std::size_t names = 0;
  std::size_t bar_right = 1 + 3;  // the left column, then the gap and the frame before the first title
  std::size_t index_bytes = 1;
  bool bar_reported = false, index_reported = false;
  auto count_name = [&](int line) {
    // Testing for equality reports only the first name over the limit, as the count keeps growing
    // past it.
    if (++names == kMaxNames + 1) {
      errors.push_back(TomlAt(line) + ": this is name " + std::to_string(names) +
                       " of the menu; sections and items together may have at most " + std::to_string(kMaxNames));
    }
  };
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const SourceSection& section = sections[s];
    CheckSectionName(section, errors);
    count_name(section.toml_line);
    // Two columns go with each title: names of 4 and 6 characters bring the bar from 4 to 10 and
    // then to 18. The backslash added by BuildDataFile is not counted.
    bar_right += 2 + section.name.size();
    if (bar_right > kBarRightLimit && !bar_reported) {
      bar_reported = true;
      errors.push_back(TomlAt(section.toml_line) + ": with the section name " + Quoted(section.name) +
                       " the menu bar ends in column " + std::to_string(bar_right) + "; it must end by column 80");
    }
    // The same sum by which BuildDataFile sizes the index, starting from 1 for the section count
    // byte; the two must change together.
    index_bytes += kSectionHeaderBytes + kItemRecordBytes * section.items.size();
    if (index_bytes > kIndexBytes && !index_reported) {
      index_reported = true;
      errors.push_back(TomlAt(section.toml_line) + ": the index passes its 4096 bytes with this section");
    }
    const bool gallery = s + 1 == kGallerySectionNumber;
    for (std::size_t k = 0; k < section.items.size(); ++k) {
      const SourceItem& item = section.items[k];
      CheckItemName(item, errors);
      count_name(item.toml_line);
      // k counts from 0, so equality means the first item too many, and each section reports this
      // at most once.
      if (k == kMaxItemsPerSection) {
        errors.push_back(TomlAt(item.toml_line) + ": this is item " + std::to_string(k + 1) + " of section " +
                         Quoted(section.name) + "; a list holds at most " + std::to_string(kMaxItemsPerSection));
      }
      // This holds whether or not the section is marked as the gallery: its position alone
      // decides. Only the first item after the pictures is reported.
      if (gallery && k == kGalleryPictures) {
        errors.push_back(TomlAt(item.toml_line) + ": section 5 is the gallery, whose items 1 and 2 show the "
                                                  "pictures; item 3 and those after it would show nothing");
      }
    }
  }
}
}  // namespace

// Every line gets an end byte, the last one too. BuildDataFile takes both the stored text and the
// size in the item's record from this result.
std::string ArticleBytes(const SourceItem& item) {
  std::string bytes;
  for (const std::string& line : item.lines) bytes += line + static_cast<char>(kLineEndByte);
  return bytes;
}

// A line that is empty or all spaces gives an empty field.
std::string HeaderField(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

void CheckIssue(const IssueSource& issue, std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  CheckMenu(issue, errors);
  for (std::size_t s = 0; s < issue.sections.size(); ++s) {
    for (const SourceItem& item : issue.sections[s].items) {
      // The text of an item not marked as read is not checked, though its name and place in the
      // menu have been by now.
      if (item.read) CheckArticle(item, s + 1 == kGallerySectionNumber, errors);
    }
  }
  // The bar and each section's list are compared separately, so a section and an item, or items of
  // two sections, may share a hot letter without a warning.
  WarnTakenHotLetters(issue.sections, "section", "on the bar", warnings);
  for (const SourceSection& section : issue.sections) {
    WarnTakenHotLetters(section.items, "item", "in the list of " + Quoted(section.name), warnings);
  }
  WarnGallery(issue, warnings);
}
