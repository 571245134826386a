/*
 * Turns an issue into the bytes of a data file. BuildDataFile has CheckIssue look at the issue
 * first and returns an empty string if that adds an error. Otherwise one walk through the menu
 * fills the index and the articles together, so each item's record holds the offset and size of
 * the text appended for it.
 */
#include "authoring/data_file_builder.h"

#include "formats/data_file_format.h"

namespace {
constexpr std::size_t kHeaderBytes = kIndexFileOffset;
// An index offset has three bytes. What the checks let through, at most as
// many articles of the most an article holds as the menu has names, lies
// well inside them.
constexpr uint32_t kMaxOffset = 0xFFFFFF;
static_assert(kHeaderBytes + kIndexBytes + kMaxNames * kMaxArticleBytes <= kMaxOffset);

void AppendName(std::string& index, const std::string& name) {
  // A name is cut at the width of the field or filled up with zero bytes, which keeps every record
  // the same size.
  std::string field = name.substr(0, kNameFieldBytes);
  field.resize(kNameFieldBytes, '\0');
  index += field;
}

void AppendBigEndian(std::string& out, uint32_t value, int bytes) {
  // The highest byte goes first: 0x012345 in three bytes becomes 01 23 45.
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (i * 8)) & 0xFF);
}
}  // namespace

std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors) {
  std::vector<std::string> warnings;
  return BuildDataFile(issue, errors, warnings);
}

std::string BuildDataFile(const IssueSource& issue, std::vector<std::string>& errors,
                          std::vector<std::string>& warnings) {
  // The list may already hold messages from the caller, so only growth counts as a refusal;
  // warnings do not stop the build.
  const std::size_t errors_before = errors.size();
  CheckIssue(issue, errors, warnings);
  if (errors.size() != errors_before) return {};
  // Offsets count from the start of the file, so the full index size must be known before the
  // first record is written; the 1 is the section count byte.
  std::size_t index_size = 1;
  for (const SourceSection& section : issue.sections) {
    index_size += kSectionHeaderBytes + kItemRecordBytes * section.items.size();
  }

  std::string index(1, static_cast<char>(issue.sections.size()));
  std::string articles;
  uint32_t offset = static_cast<uint32_t>(kHeaderBytes + index_size);
  for (const SourceSection& section : issue.sections) {
    AppendName(index, "\\" + section.name);
    AppendBigEndian(index, static_cast<uint32_t>(section.items.size()), 2);
    for (const SourceItem& item : section.items) {
      const std::string bytes = ArticleBytes(item);
      AppendBigEndian(index, offset, 3);
      AppendBigEndian(index, static_cast<uint32_t>(bytes.size()), 2);
      AppendName(index, item.name);
      articles += bytes;
      offset += static_cast<uint32_t>(bytes.size());
    }
  }
  std::string body = index + articles;
  // The header is added after this step and so stays readable text.
  for (char& byte : body) byte = static_cast<char>(byte ^ ScrambleMask);
  return DataFileHeader(issue.number) + body;
}

std::string DataFileHeader(int issue_number) {
  std::string header = std::string(kHeaderText) + std::to_string(issue_number) + "\r\n";
  header.resize(kHeaderBytes - 1, ' ');
  header += '\x1A';
  return header;
}
