/*
 * Follows one article of a data file as the reader would and adds a finding where the reader would
 * cut, drop or misplace something. FindArticleProblems first has CheckPlace compare the index
 * record with the file; when there is nothing to read, the work stops there. Otherwise the bytes
 * are cut into lines once, and CheckHeader and CheckLines both work on that cut. Positions in the
 * cut count from the article's first byte, so the checks add `base`, the article's file offset,
 * before they report one.
 */
#include <algorithm>

#include "authoring/character_faults.h"
#include "authoring/cp437_text.h"
#include "formats/article_lines.h"
#include "formats/data_file_format.h"
#include "formats/spinner_glyphs.h"
#include "ormtool/check_findings.h"

namespace {
constexpr std::size_t kGallery = 5;
constexpr std::size_t kLineChars = 63;
constexpr std::size_t kHeaderFieldChars = 38;  // columns 19 to 56
constexpr std::size_t kHeaderRowChars = 62;    // columns 19 to 80
// Long lines and spinner lines are each listed singly up to this number and then summed up: 10
// long lines give 3 findings and a fourth that says 7 more.
constexpr std::size_t kLongLinesListed = 3;
constexpr const char* kHeaderNames[] = {"title", "subject", "author"};

// Where the first character past the 63 the reader keeps lies in the line.
std::size_t CutOffset(std::string_view bytes, const ArticleLineSpan& line) {
  // Zero bytes are passed over uncounted, because the reader drops them: in a line of one zero
  // byte and then 70 letters, the 64th letter is found at line.start + 64.
  std::size_t characters = 0;
  for (std::size_t i = line.start; i < line.start + line.bytes; ++i) {
    if (bytes[i] != '\0' && ++characters > kLineChars) return i;
  }
  // Reached when the line has no 64th character; CheckLines calls this for lines counted longer
  // than 63.
  return line.start;
}

// Where the article's bytes lie and how many the reader reads; false when
// there is nothing to read.
bool CheckPlace(std::string_view file, const KeptItem& item, std::vector<Finding>& findings) {
  const IndexItem& record = *item.item_record;
  // Taken as 16 unsigned bits, so a length of -1 counts as 65535 and is reported as more than the
  // buffer holds.
  const auto length = static_cast<uint16_t>(record.length);
  const std::string where = DescribeItem(item);
  if (length > kArticleBufferBytes) {
    // The length lies behind the record's three-byte offset, hence + 3.
    findings.push_back({record.record_offset + 3, where,
                        "the length reads as " + std::to_string(record.length) + " (" + std::to_string(length) +
                            " unsigned); the reader reads the first 32768 bytes"});
  }
  if (record.offset >= file.size()) {
    findings.push_back({record.record_offset, where,
                        "the article starts at byte " + std::to_string(record.offset) +
                            ", past the end of the file: the reader shows an empty article"});
    return false;
  }
  // Capped at the buffer, so that an oversized length is not also reported as missing bytes the
  // reader would never ask for.
  const std::size_t wanted = std::min<std::size_t>(length, kArticleBufferBytes);
  // In a file of 1000 bytes, an article at byte 900 with length 200 is reported as 100 bytes of
  // its 200. The part that is there still gets checked, since the function goes on to return true.
  if (record.offset + wanted > file.size()) {
    findings.push_back({record.offset, where,
                        "the article runs past the end of the file: the reader reads the " +
                            std::to_string(file.size() - record.offset) + " bytes there are of its " +
                            std::to_string(wanted)});
  }
  if (length == 0) findings.push_back({record.record_offset + 3, where, "the article is empty"});
  return true;
}

void CheckLines(std::string_view bytes, std::size_t base, const std::string& where, const ArticleLines& cut,
                std::vector<Finding>& findings) {
  std::size_t long_lines = 0;
  for (std::size_t n = 0; n < cut.lines.size(); ++n) {
    const ArticleLineSpan& line = cut.lines[n];
    if (line.characters <= kLineChars) continue;
    if (++long_lines <= kLongLinesListed) {
      findings.push_back({base + CutOffset(bytes, line), where,
                          "line " + std::to_string(n + 1) + " has " + std::to_string(line.characters) +
                              " characters; the reader cuts it to 63"});
    }
  }
  if (long_lines > kLongLinesListed) {
    findings.push_back({base, where, std::to_string(long_lines - kLongLinesListed) +
                                         " more lines longer than 63 characters are cut"});
  }
  // The lines past the limit are not in cut.lines, so the loops over lines do not cover them; this
  // finding alone speaks for them.
  if (cut.lines_in_text > cut.lines.size()) {
    findings.push_back({base + cut.dropped_from, where,
                        "the article has " + std::to_string(cut.lines_in_text) +
                            " lines; the reader keeps the first 750 and drops the rest from here"});
  }
  std::size_t spinner_lines = 0;
  for (std::size_t n = 0; n < cut.lines.size(); ++n) {
    const ArticleLineSpan& line = cut.lines[n];
    for (std::size_t i = line.start; i < line.start + line.bytes; ++i) {
      const auto code = static_cast<unsigned char>(bytes[i]);
      if (!IsSpinnerCode(code)) continue;
      if (++spinner_lines <= kLongLinesListed) {
        findings.push_back({base + i, where, "line " + std::to_string(n + 1) + " has code " + std::to_string(code) +
                                                 " ('" + Cp437ToUtf8(bytes.substr(i, 1)) +
                                                 "'), which the reader's font draws as a spinner dot"});
      }
      // One code is enough for a line, since spinner_lines counts lines and not codes.
      break;
    }
  }
  if (spinner_lines > kLongLinesListed) {
    findings.push_back({base, where, std::to_string(spinner_lines - kLongLinesListed) +
                                         " more lines have codes the reader's font draws as spinner dots"});
  }
  std::size_t line_feeds = 0;
  // Starts at the second line: a line feed there comes right after the carriage return that ended
  // the line before, while in the first line it follows nothing.
  for (std::size_t n = 1; n < cut.lines.size(); ++n) {
    if (!cut.lines[n].text.empty() && cut.lines[n].text[0] == '\n') ++line_feeds;
  }
  if (line_feeds > 0) {
    findings.push_back({base, where, std::to_string(line_feeds) +
                                         " lines begin with a line feed (carriage return and line feed line "
                                         "ends?): the reader shows it as a character in column 1"});
  }
  const std::size_t zeros = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  if (zeros > 0) {
    findings.push_back({base + bytes.find('\0'), where,
                        std::to_string(zeros) + " zero bytes, which the reader drops, the first here"});
  }
}

void CheckHeader(std::string_view bytes, std::size_t base, const std::string& where, const ArticleLines& cut,
                 std::vector<Finding>& findings) {
  for (std::size_t n = 0; n < 3; ++n) {
    if (n >= cut.lines.size()) {
      findings.push_back({base + bytes.size(), where,
                          "the article ends before its " + std::string(kHeaderNames[n]) +
                              " line: the header shows it empty"});
      // When one header line is missing, those after it are missing too, so only the first gap is
      // reported.
      break;
    }
    const ArticleLineSpan& line = cut.lines[n];
    const std::string field = HeaderText(bytes.substr(line.start, line.bytes));
    // The wider limit is tested first, so a field gets one finding. From column 19, 50 characters
    // end in column 68 and run over the frame; 70 would end in column 88 and spill into the next
    // row.
    if (field.size() > kHeaderRowChars) {
      findings.push_back({base + line.start, where,
                          "the " + std::string(kHeaderNames[n]) + " has " + std::to_string(field.size()) +
                              " characters: it runs past column 80 into the next row"});
    } else if (field.size() > kHeaderFieldChars) {
      findings.push_back({base + line.start, where,
                          "the " + std::string(kHeaderNames[n]) + " has " + std::to_string(field.size()) +
                              " characters: it runs over the header's frame from column 57"});
    }
    if (n == 1 && field == "Nothing") {
      findings.push_back({base + line.start, where, "the subject is \"Nothing\": the reader shows nothing"});
    }
  }
}
}  // namespace

void FindArticleProblems(std::string_view file, const KeptItem& item, std::vector<Finding>& findings) {
  const std::string where = DescribeItem(item);
  // Such an item still has its place and lines checked below.
  if (item.section == kGallery && item.item > 2) {
    findings.push_back({item.item_record->record_offset, where, "a gallery item past the second shows nothing"});
  }
  if (!CheckPlace(file, item, findings)) return;
  const std::string bytes = ArticleBytesOf(file, *item.item_record, kArticleBufferBytes);
  const ArticleLines cut = CutLikeTheReader(bytes);
  const std::size_t base = item.item_record->offset;
  // Gallery articles skip the header check, so a missing header line or the subject "Nothing" is
  // not reported for them.
  if (item.section != kGallery) CheckHeader(bytes, base, where, cut, findings);
  CheckLines(bytes, base, where, cut, findings);
}
