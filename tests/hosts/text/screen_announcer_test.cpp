// The announcer over the reader's own screens, as the headless reader's
// snapshots give them at each wait for a key.
#include "hosts/text/screen_announcer.h"

#include <gtest/gtest.h>

#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "support/cell_screen.h"

namespace {
// The announcements over the snapshots a key script takes, in order.
std::vector<std::string> Announcements(const std::string& keys) {
  // Runs the reader without a display on a copy of the sample issue, then plays the dumped
  // snapshots to one announcer. A snapshot on which Look gives nothing adds nothing to the list,
  // so the result can be shorter than the number of snaps in the script.
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string dump = dir.File("dump.jsonl");
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=" + keys, "--dump=" + dump});
  EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 124) << run.err;
  // One announcer for the whole run, because what it says depends on the screens it has seen
  // before.
  ScreenAnnouncer announcer;
  std::vector<std::string> said;
  for (const nlohmann::json& record : ReadDump(dump)) {
    std::string cells;
    for (int row = 0; row < 25; ++row) {
      const std::string chars = DumpRowBytes(record["chars"][row]), attrs = DumpRowBytes(record["attrs"][row]);
      // Characters and attributes are dumped as separate rows; here they are woven into pairs as
      // in text memory, 25 * 80 * 2 = 4000 bytes in all.
      for (int column = 0; column < 80; ++column) cells += {chars[column], attrs[column]};
    }
    // A view of `cells`, which lives for one turn of the loop, so it is good just for the Look
    // call below.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(cells.data()), cells.size());
    ScreenAnnouncer::Screen screen{static_cast<uint8_t>(record["mode"].get<int>()), {bytes, record["font"] == "program"}};
    if (const auto text = announcer.Look(screen)) said.push_back(*text);
  }
  return said;
}

TEST(ScreenAnnouncer, NamesTheMenusPlaceAndTheArticleAndTheLinesThatComeIntoView) {
  // Ten snapshots are to give nine announcements, so one of them must pass in silence.
  const std::vector<std::string> said =
      Announcements("snap Space snap wait:300 snap Right snap Down snap Enter snap Down snap PgDn snap Esc snap Esc snap");
  // Opening the article says its header values and not its text. Down then says the one line that
  // came into view, and PgDn the new lines joined into a single announcement. Back from the
  // article, the menu's place is said again although it was said before.
  const std::vector<std::string> expected = {
      "Title picture",
      "Editorial menu, Welcome aboard, 1 of 2",
      "Reader menu, Starting the reader, 1 of 5",
      "Reader menu, Moving in the menu, 2 of 5",
      "Article: Moving in the menu. Subject: The bar, the lists and hot letters. Author: Wyrm.",
      "first.",
      "Home, End    jump to the first or the last article of\nthe list.\nEnter        opens the highlighted article.\n"
      "Esc          leaves the reader altogether.\nHOT LETTERS\nEvery name has one letter in light blue: the first "
      "capital\nletter in it. Press that letter, in either case, and the\narticle opens at once, no Enter needed. In "
      "the Art list, V\nopens the hardware column.\nLower-case words in front of the first capital do not\ncount, "
      "which is how \"the Making of the art\" comes to have M\nas its hot letter, and \"the Art tools\" A.",
      "Reader menu, Moving in the menu, 2 of 5",
      "Orm '92 - Innovation where others are grossly mutilated!",
  };
  EXPECT_EQ(said, expected);
}

// The gallery's pictures by their short names; the menu's spinner turning
// and the fades say nothing.
TEST(ScreenAnnouncer, NamesThePicturesAndKeepsQuietWhileTheSpinnerTurns) {
  // Eight snapshots, 70 apart, while the menu stands still. Each run of them must yield the menu's
  // place once, not eight times.
  std::string idle;
  for (int n = 0; n < 8; ++n) idle += " wait:70 snap";
  const std::vector<std::string> said =
      Announcements("snap wait:500 snap Space" + idle + " Right Right Right Right snap Enter snap wait:2000 snap Space" +
                    idle + " Down snap Enter snap Space snap Esc snap");
  // Four times Right goes from the Editorial menu to the Gallery menu, and just the place reached
  // is said, as there is no snapshot on the way. Each picture is followed by the menu entry it was
  // opened from.
  const std::vector<std::string> expected = {
      "Title picture",
      "Editorial menu, Welcome aboard, 1 of 2",
      "Gallery menu, Title picture, 1 of 2",
      "Title picture",
      "Gallery menu, Title picture, 1 of 2",
      "Gallery menu, Second picture, 2 of 2",
      "The second picture",
      "Gallery menu, Second picture, 2 of 2",
      "Orm '92 - Innovation where others are grossly mutilated!",
  };
  EXPECT_EQ(said, expected);
}

// Screens made cell by cell for the edges the sample issue's screens do not
// show: bars and lists laid out otherwise, articles scrolled every way, the
// text after the menu.
constexpr uint8_t kHighlight = 0x3F;  // white on cyan, as the reader highlights

// A menu: a frame at the bar's left and the bar after it on row 1, the named
// section highlighted; the list framed on its left at column 20 from row 4,
// its entry `entry` (from 1) highlighted.
CellScreen Menu(std::string_view bar, std::string_view section,
                const std::vector<std::string_view>& list = {}, int entry = 0) {
  // The bar starts at column 1, so a section found at offset n is coloured from column n + 1:
  // "News" is at 17 in kBar and is highlighted from column 18. The section must occur in the bar,
  // and its first occurrence is taken.
  CellScreen cells;
  cells.Put(0, 1, "\xBA").Put(1, 1, bar);
  cells.Colour(1 + static_cast<int>(bar.find(section)), 1, static_cast<int>(section.size()),
               kHighlight);
  // The frame runs beside the entries and no further: two entries give rows 4 to 5.
  if (!list.empty()) cells.PutDown(20, 4, 3 + static_cast<int>(list.size()), 179);
  for (std::size_t n = 0; n < list.size(); ++n) cells.Put(22, 4 + static_cast<int>(n), list[n]);
  // Entry 1 is on row 4. The highlight starts right beside the frame, one column before the name,
  // and an `entry` of 0 highlights nothing.
  if (entry > 0) cells.Colour(21, 3 + entry, 12, kHighlight);
  return cells;
}

// The article viewer: the frame's labels, the header's three values and
// the window's rows.
CellScreen Article(const std::array<std::string_view, 3>& header,
                   const std::vector<std::string>& window) {
  CellScreen cells;
  // The labels all end at column 14 and the values start at column 18. The article's lines follow
  // from row 6, at column 8.
  cells.Put(10, 2, "Title").Put(8, 3, "Subject").Put(9, 4, "Author");
  for (int n = 0; n < 3; ++n) cells.Put(18, 2 + n, header[n]);
  for (std::size_t row = 0; row < window.size(); ++row) {
    cells.Put(8, 6 + static_cast<int>(row), window[row]);
  }
  return cells;
}

using Lines = std::vector<std::string>;
// "<prefix>first" to "<prefix>last".
Lines Numbered(const std::string& prefix, int first, int last) {
  Lines lines;
  for (int n = first; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return lines;
}
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One screen given to the announcer and what must come of it: `said` is what Look returns, with
// nullopt for silence, and `summary` is what Summary gives afterwards, which is checked even when
// nothing was said.
struct Look {
  CellScreen cells;
  std::optional<std::string> said;
  std::string summary;
  uint8_t mode = 3;
  bool program_font = true;
};

// Gallery the fifth entry of the bar and the last on its row: counted past
// a frame inside the bar and a blank inside a name.
const std::string kBar =
    std::string("Intro\xB3") + "Art tools  News  Scene" + std::string(44, ' ') + "Gallery";

TEST(ScreenAnnouncer, ReadsScreensMadeCellByCell) {
  const CellScreen picture;
  // The length 9 is given because a view made from the bare literal would end at the zero byte.
  // The announcements expect the 0x00 and 0xFF bytes here to read as blanks.
  const std::array<std::string_view, 3> header = {std::string_view("The\0title", 9),
                                                  "The\xFFsubject", "Me"};
  const Lines top = Numbered("line ", 1, 17);
  CellScreen status = Menu(kBar, "Intro");
  // Highlighted text from column 1 on, with nothing drawn in column 0 on its row, so it must not
  // be taken for a list entry.
  status.Put(1, 10, "A highlighted line with no frame", kHighlight);
  CellScreen tall = Menu(kBar, "News");
  // The frame covers rows 0 to 24, so the list counts 25 places and the highlight on row 3 is the
  // fourth. Column 40 falls in the bar's long run of blanks, so no name in the bar is overwritten.
  tall.PutDown(40, 0, 24, 186).Put(42, 3, "Tall", kHighlight).Colour(41, 3, 5, kHighlight);
  struct Case {
    const char* what;
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"the bar's entries and the gallery's pictures",
       {{Menu(kBar, "Gallery", {"One", "Two", "Three"}, 2), "Gallery menu, Two, 2 of 3",
         "Gallery menu, Two, 2 of 3"},
        {picture, "The second picture", "The second picture", kGraphicsMode},
        {Menu(kBar, "Gallery", {"One", "Two", "Three"}, 3), "Gallery menu, Three, 3 of 3",
         "Gallery menu, Three, 3 of 3"},
        {picture, "A picture", "A picture", kGraphicsMode},
        {Menu(kBar, "News", {"Alpha", "Beta"}, 2), "News menu, Beta, 2 of 2",
         "News menu, Beta, 2 of 2"},
        {picture, "A picture", "A picture", kGraphicsMode},
        {Menu(kBar, "Art tools", {"Alpha", "Beta"}, 1), "Art tools menu, Alpha, 1 of 2",
         "Art tools menu, Alpha, 1 of 2"}}},
      {"a highlight with no frame beside it is no list",
       {{status, "Intro menu, no entries", "Intro menu, no entries"}}},
      {"a list's frame from the top row to the bottom one",
       {{tall, "News menu, Tall, 4 of 25", "News menu, Tall, 4 of 25"}}},
      {"an article scrolled down to an empty line, its scroll bar alone changed, scrolled up "
       "two lines and to lines all new",
       {{Article(header, top), "Article: The title. Subject: The subject. Author: Me.",
         "Article: The title"},
        {Article(header, Numbered("line ", 2, 17) + Lines({""})), std::nullopt,
         "Article: The title"},
        {Article(header, Numbered("line ", 2, 17) + Lines({""})).Put(73, 10, "\xDB"), std::nullopt,
         "Article: The title"},
        {Article(header, Lines({"new 1", "new 2"}) + Numbered("line ", 2, 16)), "new 1\nnew 2",
         "Article: The title"},
        {Article(header, Numbered("other ", 1, 17)),
         "other 1\nother 2\nother 3\nother 4\nother 5\nother 6\nother 7\n"
         "other 8\nother 9\nother 10\nother 11\nother 12\nother 13\nother 14\n"
         "other 15\nother 16\nother 17",
         "Article: The title"}}},
      {"the spinner's dots are blanks in the program's font",
       {{Article({"Dots\x96here", "S", "A"}, top), "Article: Dots here. Subject: S. Author: A.",
         "Article: Dots here"}}},
      {"and letters in the adapter's own",
       {{Article({"Dots\x96here", "S", "A"}, top),
         "Article: Dots\u00FBhere. Subject: S. Author: A.", "Article: Dots\u00FBhere", 3, false}}},
      {"the text after the menu: what changed, then nothing for a screen gone blank",
       {{Menu(kBar, "Intro"), "Intro menu, no entries", "Intro menu, no entries"},
        {CellScreen().Put(0, 0, "Goodbye").Put(0, 2, "See you"), "Goodbye\nSee you", "Goodbye"},
        {CellScreen().Put(0, 0, "Goodbye").Put(0, 2, "So long"), "So long", "Goodbye"},
        {CellScreen(), std::nullopt, "A blank screen"}}},
      {"the text before the menu",
       {{CellScreen().Put(0, 0, "Press a key"), std::nullopt, "The reader is starting"}}},
  };
  for (const Case& c : cases) {
    // A new announcer for each case, so no case depends on the screens of another, but the same
    // one for all looks within it.
    ScreenAnnouncer announcer;
    for (std::size_t n = 0; n < c.looks.size(); ++n) {
      const Look& look = c.looks[n];
      const ScreenAnnouncer::Screen screen{look.mode, {look.cells.Span(), look.program_font}};
      EXPECT_EQ(announcer.Look(screen), look.said) << c.what << ", look " << n;
      // Asked after Look, as the summary is about the screen last looked at.
      EXPECT_EQ(announcer.Summary(), look.summary) << c.what << ", look " << n;
    }
  }
}
}  // namespace
