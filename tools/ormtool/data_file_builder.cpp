/*
 * Turns an issue's sections and items into the bytes of a data file, or into error messages.
 * CheckMenu and CheckArticle test the limits first, and BuildDataFile lays out nothing if they or
 * the test of the index size added an error. It then makes one pass that grows the index and the
 * articles side by side, so that each record gets the offset where its article will lie. The
 * header goes in front as plain text; the index and articles behind it are scrambled together.
 */
#include "ormtool/data_file_builder.h"

#include "newsfile/data_file.h"

namespace {
constexpr std::size_t kHeaderBytes = kIndexFileOffset;
constexpr uint32_t kMaxOffset = 0xFFFFFF;

void AppendName(std::string& index, const std::string& name) {
  // Longer names are cut and shorter ones filled up with zero bytes, which keeps the field at a
  // fixed width. A name that fills the field has no zero byte after it.
  std::string field = name.substr(0, kNameFieldBytes);
  field.resize(kNameFieldBytes, '\0');
  index += field;
}

void AppendBigEndian(std::string& out, uint32_t value, int bytes) {
  // The highest byte goes first: 0x012345 in 3 bytes gives 01 23 45. Bits above the given number
  // of bytes are lost, so the range has to be checked before the call.
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (i * 8)) & 0xFF);
}

std::string ArticleBytes(const SourceItem& item) {
  std::string bytes;
  // The last line gets its carriage return too, so three lines of 10 characters make 33 bytes.
  for (const std::string& line : item.lines) bytes += line + '\r';
  return bytes;
}

void CheckArticle(const SourceItem& item, std::vector<std::string>& errors) {
  if (item.lines.size() < 3) {
    errors.push_back(item.file + ": needs its three header lines: title, subject and author");
  }
  if (item.lines.size() > kMaxArticleLines) {
    errors.push_back(item.file + ":" + std::to_string(kMaxArticleLines + 1) + ": the reader shows at most " +
                     std::to_string(kMaxArticleLines) + " lines");
  }
  for (std::size_t i = 0; i < item.lines.size(); ++i) {
    const std::string& line = item.lines[i];
    const std::string where = item.file + ":" + std::to_string(i + 1);
    // A title of 63 characters is refused, while a later line of 63 passes.
    const std::size_t limit = i < 3 ? kMaxHeaderChars : kMaxLineChars;
    if (line.size() > limit) {
      errors.push_back(where + ": is " + std::to_string(line.size()) + " characters long; the reader shows " +
                       std::to_string(limit) + (i < 3 ? " of a header line" : " of a line"));
    }
    if (line.find('\r') != std::string::npos) {
      errors.push_back(where + ": has the character that ends a line in the data file");
    }
    if (line.find('\0') != std::string::npos) errors.push_back(where + ": has a zero byte, which the reader drops");
  }
  // The size includes the line ends. The limit also keeps the length within the two bytes an item
  // record has for it.
  const std::size_t size = ArticleBytes(item).size();
  if (size > kMaxArticleBytes) {
    errors.push_back(item.file + ": is " + std::to_string(size) + " bytes; an article holds at most " +
                     std::to_string(kMaxArticleBytes));
  }
}

void CheckMenu(const IssueSource& issue, std::vector<std::string>& errors) {
  if (issue.sections.size() < kMinSections || issue.sections.size() > kMaxSections) {
    errors.push_back("issue.toml: has " + std::to_string(issue.sections.size()) +
                     " sections; the menu takes 2 to 7");
  }
  std::size_t names = 0;
  // Each title takes two columns besides its name: names of 6 and 4 characters give 4 + 8 + 6 =
  // 18.
  std::size_t bar_right = 1 + 3;  // the left column, then the gap and the frame before the first title
  for (const SourceSection& section : issue.sections) {
    ++names;
    bar_right += 2 + section.name.size();
    if (section.name.empty() || section.name.size() > kMaxSectionNameChars) {
      errors.push_back("issue.toml: section \"" + section.name + "\" needs 1 to " +
                       std::to_string(kMaxSectionNameChars) + " characters");
    }
    if (section.items.size() > kMaxItemsPerSection) {
      errors.push_back("issue.toml: section \"" + section.name + "\" has " + std::to_string(section.items.size()) +
                       " items; a list holds at most 10");
    }
    for (const SourceItem& item : section.items) {
      ++names;
      if (item.name.empty() || item.name.size() > kMaxItemNameChars) {
        errors.push_back(item.file + ": its menu name \"" + item.name + "\" needs 1 to 30 characters");
      } else if (item.name[0] == '\\') {
        // A leading backslash marks a section in the index, as BuildDataFile writes it below.
        errors.push_back(item.file + ": its menu name must not begin with a backslash");
      }
    }
  }
  if (names > kMaxNames) {
    errors.push_back("issue.toml: has " + std::to_string(names) + " names; the menu holds at most 59");
  }
  if (bar_right > kBarRightLimit) {
    errors.push_back("issue.toml: the section names make the menu bar " + std::to_string(bar_right) +
                     " columns wide; it must end by column 80");
  }
}
}  // namespace

std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so the size is remembered to tell whether this
  // issue added more.
  const std::size_t errors_before = errors.size();
  CheckMenu(issue, errors);
  for (const SourceSection& section : issue.sections) {
    for (const SourceItem& item : section.items) CheckArticle(item, errors);
  }
  // The whole index has to be measured before the first record is written, because the articles
  // begin right after it. The 1 is the byte for the section count.
  std::size_t index_size = 1;
  for (const SourceSection& section : issue.sections) {
    index_size += kSectionHeaderBytes + kItemRecordBytes * section.items.size();
  }
  if (index_size > kIndexBytes) {
    errors.push_back("issue.toml: the index needs " + std::to_string(index_size) + " bytes; it holds 4096");
  }
  if (errors.size() != errors_before) return {};

  std::string index(1, static_cast<char>(issue.sections.size()));
  std::string articles;
  uint32_t offset = static_cast<uint32_t>(kHeaderBytes + index_size);
  for (const SourceSection& section : issue.sections) {
    AppendName(index, "\\" + section.name);
    AppendBigEndian(index, static_cast<uint32_t>(section.items.size()), 2);
    for (const SourceItem& item : section.items) {
      const std::string bytes = ArticleBytes(item);
      // Tests where the article ends and not where it starts, so `offset` still fits in three
      // bytes when the next record takes it.
      if (offset + bytes.size() > kMaxOffset) {
        errors.push_back(item.file + ": lies past the 16 MiB an index offset reaches");
        return {};
      }
      AppendBigEndian(index, offset, 3);
      AppendBigEndian(index, static_cast<uint32_t>(bytes.size()), 2);
      AppendName(index, item.name);
      articles += bytes;
      offset += static_cast<uint32_t>(bytes.size());
    }
  }
  std::string header = "ormnews data file, issue " + std::to_string(issue.number) + "\r\n";
  // Fills up or cuts the text so that, with the 0x1A byte, the header is exactly kHeaderBytes long
  // and the index begins at kIndexFileOffset.
  header.resize(kHeaderBytes - 1, ' ');
  header += '\x1A';
  std::string body = index + articles;
  // XOR with the same mask a second time gives the bytes back. The header is not part of `body`
  // and stays readable.
  for (char& byte : body) byte = static_cast<char>(byte ^ ScrambleMask);
  return header + body;
}
