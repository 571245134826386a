/*
 * Finds which article of the issue is on the text screen by comparing text. The window's rows are
 * read once, then the articles are tried in issue order, the header before the body, and the first
 * match wins: of two articles alike in header and visible lines, the earlier is given. Asking for
 * the article's text reads the data file afresh each time.
 */
#include "hosts/text/article_on_screen.h"

#include <algorithm>

#include "formats/file_bytes.h"
#include "formats/issue_refusal.h"
#include "formats/data_file_format.h"

namespace {
// The first `columns` characters of UTF-8 text, the blanks at the end dropped.
std::string FirstColumns(const std::string& utf8, std::size_t columns) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < utf8.size(); ++at) {
    // Continuation bytes (10xxxxxx) are not counted, and the loop stops on the lead byte of the
    // first character too many, so no character is split: with one column, "éa" is cut at byte 2.
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && seen++ == columns) break;
  }
  std::string text = utf8.substr(0, at);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ShowsHeader(const ItemText& item, const TextScreen& screen) {
  for (int n = 0; n < 3; ++n) {
    const std::string shown = CellsText(screen, kTitleRow + n, kHeaderFirst, kHeaderLast);
    // The screen has room for 38 columns of a header line (18 to 55), so a longer one is cut
    // before it is compared.
    if (shown != FirstColumns(item.header[n], kHeaderLast - kHeaderFirst + 1)) return false;
  }
  return true;
}

bool ShowsLines(const ItemText& item, const std::vector<std::string>& window) {
  const std::size_t lines = item.body.size();
  // Top 0 is tried even for a body shorter than the window, whose missing lines must then show as
  // empty rows. Later tops need a full window: 20 lines in 17 rows allow tops 0 to 3.
  for (std::size_t top = 0; top == 0 || top + window.size() <= lines; ++top) {
    bool same = true;
    for (std::size_t row = 0; row < window.size() && same; ++row) {
      same = window[row] == (top + row < lines ? item.body[top + row] : std::string());
    }
    if (same) return true;
  }
  return false;
}
}  // namespace

// The pointer given back is to an item inside `issue`, so it must not outlive it.
const ItemText* ArticleOnScreen(const IssueText& issue, const TextScreen& screen) {
  std::vector<std::string> window;
  for (int row = kWindowTop; row < kWindowTop + kWindowRows; ++row) {
    window.push_back(CellsText(screen, row, kWindowFirst, kWindowLast));
  }
  for (const SectionText& section : issue.sections) {
    for (const ItemText& item : section.items) {
      if (item.shows == ItemText::Shows::Article && ShowsHeader(item, screen) && ShowsLines(item, window)) {
        return &item;
      }
    }
  }
  return nullptr;
}

std::optional<IssueText> IssueOfTheRun() {
  std::string error, refusal;
  // Only the bytes the index reaches: a huge file costs no more than its issue.
  const auto head = formats::ReadInputFile(std::string(kDataFileName), kIssueCheckBytes, error);
  if (!head) return std::nullopt;
  const auto file = formats::ReadInputFile(std::string(kDataFileName), ReachableBytes(head->bytes), error);
  if (!file) return std::nullopt;
  return ReadIssueText(file->bytes, refusal);
}

std::optional<std::string> ArticleTextOnScreen(const TextScreen& screen) {
  const std::optional<IssueText> issue = IssueOfTheRun();
  if (!issue) return std::nullopt;
  const ItemText* item = ArticleOnScreen(*issue, screen);
  if (item == nullptr) return std::nullopt;
  return ItemAsText(*item);
}
