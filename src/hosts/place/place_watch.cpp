/*
 * Works out from the screen's text cells which entry, and which line of its article, the reader
 * has in view. Look skips a text screen equal to the last one; a menu screen updates the highlight
 * and clears the place, while an article screen joins that highlight to the line TopLine finds.
 * TopLine compares the window's rows with the article's lines, which ArticleLines cuts from the
 * data file and keeps for one entry at a time. A menu must have been seen first, as an article's
 * section and item come from the highlight alone.
 */
#include "hosts/place/place_watch.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "formats/article_lines.h"
#include "formats/data_file_reader.h"
#include "formats/data_file_format.h"
#include "hosts/place/menu_screen.h"
#include "hosts/text/screen_text.h"
#include "pc/machine.h"
#include "pc/video_mode.h"

namespace {
// The longest line the viewer shows; the window's last column stays blank.
constexpr int kTextWidth = 63;

uint8_t Char(std::span<const uint8_t> cells, int column, int row) { return cells[TextCellOffset(column, row)]; }

// Screen rows and article lines both pass through here, so trailing blanks or zero bytes cannot
// make equal text differ.
std::string Trimmed(std::string_view text) {
  std::string line(text.substr(0, kTextWidth));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
  return line;
}

std::string ScreenRow(std::span<const uint8_t> cells, int row) {
  std::string text;
  for (int column = kWindowFirst; column < kWindowFirst + kTextWidth; ++column) {
    text += static_cast<char>(Char(cells, column, row));
  }
  return Trimmed(text);
}
}  // namespace

bool PlaceWatch::Look(const Machine& machine) {
  const std::optional<ReaderPlace> before = place_;
  if (machine.video.mode == kGraphicsMode) {
    // A picture after the menu is the gallery's entry chosen; before it,
    // the title picture.
    place_ = highlighted_;
    seen_.fill(0);  // the text screen after it is looked at afresh
    return place_ != before;
  }
  const std::span<const uint8_t> cells = TextCells(machine);
  // The size of seen_ bounds both the compare and the copy, so the cells must hold at least that
  // many bytes.
  if (std::equal(cells.begin(), cells.begin() + seen_.size(), seen_.begin())) return false;
  std::copy(cells.begin(), cells.begin() + seen_.size(), seen_.begin());
  if (menu_screen::ShowsMenu(cells)) {
    LookAtMenu(cells);
    place_.reset();
  } else if (menu_screen::ShowsArticle(cells) && highlighted_) {
    ReaderPlace place = *highlighted_;
    // A place is always the highlighted entry's: a menu screen, where the
    // highlight moves, forgets it.
    const int kept_line = place_ ? std::max(place_->line, 1) : 1;
    place.line = TopLine(cells, place).value_or(kept_line);
    if (place.line == 1) place.line = 0;  // the article's top is the article
    place_ = place;
  }
  return place_ != before;
}

void PlaceWatch::LookAtMenu(std::span<const uint8_t> cells) {
  const std::optional<int> section = menu_screen::HighlightedSection(cells);
  const std::optional<int> item = menu_screen::HighlightedItem(cells);
  // Unless both highlights are found, the earlier entry stays.
  if (section && item) highlighted_ = ReaderPlace{*section, *item, 0};
}

const std::vector<std::string>& PlaceWatch::ArticleLines(const ReaderPlace& place) const {
  // The line is left out of this test, so scrolling within an article does not cut it again.
  if (lines_of_ && lines_of_->section == place.section && lines_of_->item == place.item) return lines_;
  // Set before the early returns, so an entry the file lacks is remembered too, with no lines.
  lines_of_ = place;
  lines_.clear();
  if (file_.size() <= kIndexFileOffset) return lines_;
  const DataFileIndex index = ReadDataFileIndex(file_, kIndexBytes);
  if (place.section > static_cast<int>(index.sections.size())) return lines_;
  const IndexSection& section = index.sections[place.section - 1];
  if (place.item > static_cast<int>(section.items.size())) return lines_;
  const std::string bytes = ArticleBytesOf(file_, section.items[place.item - 1], kArticleBufferBytes);
  for (const ArticleLineSpan& line : CutLikeTheReader(bytes).lines) lines_.push_back(Trimmed(line.text));
  return lines_;
}

std::optional<int> PlaceWatch::TopLine(std::span<const uint8_t> cells, const ReaderPlace& place) const {
  const std::vector<std::string>& lines = ArticleLines(place);
  std::array<std::string, kWindowRows> rows;
  for (int row = 0; row < kWindowRows; ++row) rows[row] = ScreenRow(cells, kWindowTop + row);
  // Rows past the article's end are not compared: with 30 lines and top 28, only three rows must
  // match.
  auto matches = [&](int top) {
    for (int row = 0; row < kWindowRows && top - 1 + row < static_cast<int>(lines.size()); ++row) {
      if (rows[row] != lines[top - 1 + row]) return false;
    }
    return true;
  };
  // The line seen last, where it still fits: lines that repeat keep it.
  if (place_) {
    const int seen = std::max(place_->line, 1);
    if (seen <= static_cast<int>(lines.size()) && matches(seen)) return seen;
  }
  for (int top = 1; top <= static_cast<int>(lines.size()); ++top) {
    if (matches(top)) return top;
  }
  return std::nullopt;
}
