/*
 * Builds the readable text of an issue from a data file in two stages. ReadIssueText decodes the
 * index, lets the menu code decide which items are kept, and fills an IssueText with names,
 * headers and body lines already in UTF-8. IssueAsText and ItemAsText then lay that structure out
 * as plain text and need no file bytes.
 */
#include "formats/issue_text.h"

#include "formats/data_file_format.h"
#include "formats/article_lines.h"
#include "formats/reader_menu.h"
#include "formats/cp437.h"

namespace {
// Counted from 1, as KeptItem numbers its sections.
constexpr std::size_t kGallerySection = 5;
constexpr std::size_t kMenuLineChars = 30;
constexpr std::string_view kNothingSubject = "Nothing";
// The pictures of the gallery's first two items.
constexpr std::array<std::string_view, 2> kPictureNames = {"Title picture", "The second picture"};
constexpr std::array<std::string_view, 3> kHeaderLabels = {"Title:", "Subject:", "Author:"};

// Code page 437 bytes as the screen shows them, the blanks at the end dropped.
std::string Shown(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) AppendUtf8(text, kCp437Unicode[static_cast<unsigned char>(byte)]);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The cut is made on the code page bytes, one per character; after conversion a character may take
// several bytes and could be split.
std::string MenuName(const std::string& name) { return Shown(std::string_view(name).substr(0, kMenuLineChars)); }

ItemText ReadItem(std::string_view file, const KeptItem& kept) {
  ItemText item;
  item.name = MenuName(kept.item_record->name.text);
  const std::string bytes = ArticleBytesOf(file, *kept.item_record, kArticleBufferBytes);
  const ArticleLines cut = CutLikeTheReader(bytes);
  std::array<std::string, 3> header_bytes;
  // An article of fewer than three lines leaves the remaining header fields empty.
  for (std::size_t n = 0; n < header_bytes.size() && n < cut.lines.size(); ++n) {
    header_bytes[n] = HeaderText(std::string_view(bytes).substr(cut.lines[n].start, cut.lines[n].bytes));
  }
  // The gallery is decided by position alone, before the subject is looked at. Items count from 1:
  // item 2 takes the second picture name, and item 3 onwards shows nothing.
  if (kept.section == kGallerySection) {
    item.shows = kept.item <= kPictureNames.size() ? ItemText::Shows::Picture : ItemText::Shows::Nothing;
    if (kept.item <= kPictureNames.size()) item.picture = kPictureNames[kept.item - 1];
    return item;
  }
  // Compared as raw bytes, before Shown, so the match is exact and case counts.
  if (header_bytes[1] == kNothingSubject) {
    item.shows = ItemText::Shows::Nothing;
    return item;
  }
  for (std::size_t n = 0; n < header_bytes.size(); ++n) item.header[n] = Shown(header_bytes[n]);
  // The body holds all the cut lines, including the first three that the header was taken from.
  for (const ArticleLineSpan& line : cut.lines) item.body.push_back(Shown(line.text));
  return item;
}

std::string Underlined(const std::string& utf8, char mark) {
  std::size_t characters = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
  // letter gets one mark.
  for (const char byte : utf8) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return utf8 + "\n" + std::string(characters, mark) + "\n";
}
}  // namespace

std::optional<IssueText> ReadIssueText(std::string_view file, std::string& refusal) {
  const DataFileIndex index = ReadDataFileIndex(file, kIndexBytes);
  const ReaderMenu menu = MenuOfIndex(index);
  // On success this leaves `refusal` empty, clearing whatever the caller had in it.
  refusal = file.size() <= kIndexFileOffset ? "the file has no index" : MenuRefusal(menu.lines);
  if (!refusal.empty()) return std::nullopt;
  IssueText issue;
  for (std::size_t s = 1; s <= index.sections.size() && s <= kIndexSections; ++s) {
    // The cut to 30 comes before the backslash is dropped, so a long name that starts with one
    // shows 29 characters.
    std::string name = index.sections[s - 1].name.text.substr(0, kMenuLineChars);
    if (!name.empty() && name[0] == '\\') name.erase(0, 1);
    issue.sections.push_back({Shown(name), {}});
  }
  // Kept items are filed by their section number, so sections without items still appear, with an
  // empty list. That number must lie within the sections filled above.
  for (const KeptItem& item : menu.kept) issue.sections[item.section - 1].items.push_back(ReadItem(file, item));
  return issue;
}

std::string ItemAsText(const ItemText& item) {
  switch (item.shows) {
    case ItemText::Shows::Picture:
      return "Picture: " + item.picture + "\n";
    case ItemText::Shows::Nothing:
      return "The reader shows nothing for this entry.\n";
    case ItemText::Shows::Article:
      break;
  }
  std::string text;
  for (std::size_t n = 0; n < item.header.size(); ++n) {
    text += std::string(kHeaderLabels[n]);
    // The space goes in only with a value, so an empty field leaves no blank at the line's end.
    if (!item.header[n].empty()) text += " " + item.header[n];
    text += "\n";
  }
  text += "\n";
  for (const std::string& line : item.body) text += line + "\n";
  return text;
}

std::string IssueAsText(const IssueText& issue) {
  std::string text;
  for (const SectionText& section : issue.sections) {
    if (!text.empty()) text += "\n";
    text += Underlined(section.name, '=');
    for (const ItemText& item : section.items) {
      text += "\n" + Underlined(item.name, '-') + "\n" + ItemAsText(item);
    }
  }
  return text;
}
