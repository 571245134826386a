/*
 * Puts into words what changed on the screen since the last look. Look sorts each screen into a
 * picture, a menu, an article or other text, trying them in that order, and compares it with what
 * the object kept from the look before. How much is said depends on the scene before: entering an
 * article gives its header, staying in it gives the lines that scrolled in. The menu's highlight
 * is remembered across scenes, because a picture is named by the entry it was opened from.
 */
#include "hosts/text/screen_announcer.h"

#include <algorithm>

#include "formats/cp437.h"
#include "formats/spinner_glyphs.h"

namespace {
// Where the reader's screens keep what they say, 0-based.
constexpr int kBarRow = 1;
constexpr int kFirstListRow = 3;
constexpr uint8_t kHighlightBackground = 3;  // the bar's and the list's highlight, cyan
constexpr std::array<uint8_t, 2> kVerticalFrames = {179, 186};
constexpr std::array<std::string_view, 3> kLabels = {"Title", "Subject", "Author"};
// Counted from 1 along the bar, as BarEntryNumber counts.
constexpr int kGallerySection = 5;

uint8_t Code(const TextScreen& screen, int column, int row) { return screen.cells[TextCellOffset(column, row)]; }
uint8_t Background(const TextScreen& screen, int column, int row) {
  return (screen.cells[TextCellOffset(column, row) + 1] >> 4) & 7;
}
// Codes 0 and 255 look empty just as a space does. The spinner's codes count as blank only under
// the program's font; in another font they are ordinary characters.
bool Blank(const TextScreen& screen, int column, int row) {
  const uint8_t code = Code(screen, column, row);
  return code == 0 || code == ' ' || code == 255 ||
         (screen.program_font && IsSpinnerCode(code));
}
// A negative column is answered with false, so a search to the left may run off the screen's edge.
bool VerticalFrame(const TextScreen& screen, int column, int row) {
  return column >= 0 && std::find(kVerticalFrames.begin(), kVerticalFrames.end(), Code(screen, column, row)) != kVerticalFrames.end();
}

// Columns first to last of a row as text, the blanks at either end dropped.
std::string Cells(const TextScreen& screen, int row, int first, int last) {
  while (first <= last && Blank(screen, first, row)) ++first;
  while (last >= first && Blank(screen, last, row)) --last;
  std::string text;
  for (int column = first; column <= last; ++column) {
    AppendUtf8(text, Blank(screen, column, row) ? U' ' : kCp437Unicode[Code(screen, column, row)]);
  }
  return text;
}

// Both ends are inclusive.
struct Run {
  int first = 0, last = 0;
};
// The first run of highlighted cells in a row.
std::optional<Run> Highlight(const TextScreen& screen, int row) {
  for (int column = 0; column < kTextColumns; ++column) {
    if (Background(screen, column, row) != kHighlightBackground) continue;
    Run run{column, column};
    while (run.last + 1 < kTextColumns && Background(screen, run.last + 1, row) == kHighlightBackground) ++run.last;
    return run;
  }
  return std::nullopt;
}

// The number of the bar's entry that starts at or after `before`: entries
// start after a frame or after two blanks.
int BarEntryNumber(const TextScreen& screen, int before) {
  // Counts the entries that start left of `before`, plus one for the highlighted entry itself.
  // With entries starting at columns 2, 12 and 22, each after two blanks, a highlight from column
  // 21 has two before it and is number 3. A single blank within a name starts no new entry.
  int number = 1;
  for (int column = 1; column < before; ++column) {
    if (Blank(screen, column, kBarRow) || VerticalFrame(screen, column, kBarRow)) continue;
    if (VerticalFrame(screen, column - 1, kBarRow) ||
        (column >= 2 && Blank(screen, column - 1, kBarRow) && Blank(screen, column - 2, kBarRow))) {
      ++number;
    }
  }
  return number;
}

struct MenuPlace {
  std::string section, entry;
  int section_number = 0, entry_number = 0, entries = 0;
};

std::optional<MenuPlace> ReadMenu(const TextScreen& screen) {
  const std::optional<Run> bar = Highlight(screen, kBarRow);
  // Without a highlight on the bar the screen is no menu, and Look goes on to try it as an
  // article.
  if (!bar) return std::nullopt;
  MenuPlace place;
  place.section = Cells(screen, kBarRow, bar->first, bar->last);
  place.section_number = BarEntryNumber(screen, bar->first);
  for (int row = kFirstListRow; row < kTextRows; ++row) {
    const std::optional<Run> entry = Highlight(screen, row);
    if (!entry) continue;
    // Looks for the list's frame one to four cells left of the highlight: for a highlight at
    // column 10, columns 9 down to 6. A highlighted row with no frame there is passed over and the
    // search goes on below.
    int border = entry->first - 1;
    while (border >= 0 && border >= entry->first - 3 && !VerticalFrame(screen, border, row)) --border;
    if (!VerticalFrame(screen, border, row)) continue;
    // The unbroken run of vertical frame cells in that column is the height of the list, one row
    // for each entry. A frame in rows 3 to 12 with the highlight in row 5 reads as entry 3 of 10.
    int top = row, bottom = row;
    while (top > 0 && VerticalFrame(screen, border, top - 1)) --top;
    while (bottom + 1 < kTextRows && VerticalFrame(screen, border, bottom + 1)) ++bottom;
    place.entry = Cells(screen, row, entry->first, entry->last);
    place.entry_number = row - top + 1;
    place.entries = bottom - top + 1;
    break;
  }
  // With no framed highlight below the bar, `entries` stays 0, which Look words as "no entries".
  return place;
}

bool IsArticle(const TextScreen& screen) {
  for (std::size_t n = 0; n < kLabels.size(); ++n) {
    // Only the end of the label area has to match, so a frame or other characters to the left of
    // the label do no harm.
    if (Cells(screen, kTitleRow + static_cast<int>(n), 0, kHeaderLabelEnd).ends_with(kLabels[n]) == false) return false;
  }
  return true;
}

// The lines that came into view: none where the window stayed, else the
// window moved by the fewest rows that keep the rest of it as it was, else
// all of it.
std::vector<std::string> CameIntoView(const std::vector<std::string>& before, const std::vector<std::string>& now) {
  // Both windows must have the same number of rows, since the comparisons below run through
  // `before` by the length of `now`.
  if (now == before) return {};
  const auto rows = static_cast<int>(now.size());
  for (int shift = 1; shift < rows; ++shift) {
    // The text moved up: from A B C D to B C D E, a shift of 1 matches and only E is new. The
    // comparison below is the same for text that moved down, where the new lines are at the top.
    if (std::equal(now.begin(), now.end() - shift, before.begin() + shift)) {
      return {now.end() - shift, now.end()};
    }
    if (std::equal(now.begin() + shift, now.end(), before.begin())) return {now.begin(), now.begin() + shift};
  }
  return now;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}
}  // namespace

std::optional<std::string> ScreenAnnouncer::Look(const Screen& screen) {
  if (screen.mode == kGraphicsMode) {
    // A picture is announced once, on entering it; later frames of it say nothing.
    if (scene_ == Scene::Picture) return std::nullopt;
    scene_ = Scene::Picture;
    summary_ = PictureName();
    return summary_;
  }
  // Text and colours as a reader sees them: the spinner's turns are no change.
  std::vector<uint8_t> cells(screen.text.cells.begin(), screen.text.cells.end());
  // Characters are at even offsets; the attributes between them stay, so a highlight that moves
  // still counts as a change.
  for (std::size_t at = 0; at < cells.size(); at += 2) {
    if (screen.text.program_font && IsSpinnerCode(cells[at])) cells[at] = ' ';
  }
  // `cells_` is not updated while a picture shows, so after one even an identical text screen has
  // to be announced again.
  if (scene_ != Scene::Picture && scene_ != Scene::None && cells == cells_) return std::nullopt;
  cells_ = std::move(cells);
  const ScreenLines lines = ScreenTextRows(screen.text);
  const ScreenLines before = lines_;
  lines_ = lines;
  const Scene was = scene_;
  if (const std::optional<MenuPlace> menu = ReadMenu(screen.text)) {
    scene_ = Scene::Menu;
    menu_seen_ = true;
    menu_section_ = menu->section_number;
    menu_entry_ = menu->entry_number;
    summary_ = menu->section + " menu, " +
               (menu->entries > 0 ? menu->entry + ", " + std::to_string(menu->entry_number) + " of " +
                                        std::to_string(menu->entries)
                                  : std::string("no entries"));
    // The menu may have changed elsewhere with the highlight still in place, which is not worth
    // repeating. Coming back from another scene, the place is said again.
    if (was == Scene::Menu && summary_ == menu_place_) return std::nullopt;
    menu_place_ = summary_;
    return summary_;
  }
  if (IsArticle(screen.text)) {
    std::vector<std::string> window;
    for (int row = kWindowTop; row < kWindowTop + kWindowRows; ++row) {
      window.push_back(Cells(screen.text, row, kWindowFirst, kWindowLast));
    }
    const std::vector<std::string> before_window = window_;
    window_ = window;
    if (was != Scene::Article) {
      scene_ = Scene::Article;
      std::array<std::string, 3> header;
      for (int n = 0; n < 3; ++n) header[n] = Cells(screen.text, kTitleRow + n, kHeaderFirst, kHeaderLast);
      summary_ = "Article: " + header[0];
      return "Article: " + header[0] + ". Subject: " + header[1] + ". Author: " + header[2] + ".";
    }
    // The scene before was an article too, so `before_window` has its full 17 rows, as
    // CameIntoView needs.
    const std::string came = Joined(CameIntoView(before_window, window));
    if (came.empty()) return std::nullopt;
    return came;
  }
  // Before the menu the only text is the prompt the start-up fades away.
  if (!menu_seen_) {
    scene_ = Scene::Text;
    summary_ = "The reader is starting";
    return std::nullopt;
  }
  std::vector<std::string> changed;
  for (int row = 0; row < kTextRows; ++row) {
    // On entering this scene every row is new; within it only the rows that differ are said.
    if (was != Scene::Text || lines[row] != before[row]) changed.push_back(lines[row]);
  }
  scene_ = Scene::Text;
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
  summary_ = first == lines.end() ? "A blank screen" : *first;
  const std::string said = Joined(changed);
  if (said.empty()) return std::nullopt;
  return said;
}

std::string ScreenAnnouncer::PictureName() const {
  // Goes by the highlight last seen in the menu, not by the pixels. Before any menu was seen, the
  // picture is taken for the title.
  if (!menu_seen_ || (menu_section_ == kGallerySection && menu_entry_ == 1)) return "Title picture";
  if (menu_section_ == kGallerySection && menu_entry_ == 2) return "The second picture";
  return "A picture";
}
