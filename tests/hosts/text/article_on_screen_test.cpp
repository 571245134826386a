// Which article a screen shows, from an issue's text and screens made cell
// by cell.
#include "hosts/text/article_on_screen.h"

#include <gtest/gtest.h>

#include "formats/data_file_format.h"
#include "support/crafted_data_file.h"
#include "support/temp_dir.h"
#include "support/cell_screen.h"

namespace {
// Both ends are included: "long ", 14, 30 gives 17 lines.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(prefix + std::to_string(n));
  return lines;
}

ItemText ArticleItem(const std::string& name, const std::array<std::string, 3>& header,
                     std::vector<std::string> body) {
  ItemText item;
  item.name = name;
  item.header = header;
  item.body = std::move(body);
  return item;
}

// The viewer's screen: the header's values as the frame shows them (code
// page 437, cut at its width) and the window's rows from a top line.
CellScreen Viewer(const std::array<std::string_view, 3>& header,
                  const std::vector<std::string>& window) {
  CellScreen cells;
  // Values are put down as given, so the caller passes them already cut to width and in code page
  // 437.
  for (int n = 0; n < 3; ++n) cells.Put(kHeaderFirst, kTitleRow + n, header[n]);
  // Rows beyond the window's height are left out, and a shorter list leaves blank rows below it.
  for (std::size_t row = 0; row < window.size() && row < kWindowRows; ++row) {
    cells.Put(kWindowFirst, kWindowTop + static_cast<int>(row), window[row]);
  }
  return cells;
}

// 0x9A and 0x8B are Ü and ï in code page 437. The literal is split after 0x8B because the "c" of
// "code" would otherwise be read as one more hex digit of the escape.
const std::string kUnicodeShown = std::string("\x9An") + '\x8B' + "code";
// A title wider than the header, a subject with blanks at its end, an
// author beyond ASCII ("Ünïcode" on the screen in code page 437).
const std::array<std::string, 3> kLongHeader = {
    "A title wider than the thirty-eight columns of the header", "Subject   ", "\u00DCn\u00EFcode"};
// The first value is cut at 38 characters and the second has lost its trailing blanks. The third
// is a view into kUnicodeShown, which must therefore be defined before this array and live as
// long.
const std::array<std::string_view, 3> kLongHeaderShown = {"A title wider than the thirty-eight co",
                                                          "Subject", kUnicodeShown};

// "Long" and "Again" have the same header and differ in their lines; "Short" and "Anonymous" have
// the same lines and differ in their headers. So neither the header nor the window alone can
// settle which article is shown. The picture stands first to check that an item that is no article
// is passed over.
IssueText TheIssue() {
  ItemText picture;
  picture.name = "Picture";
  picture.shows = ItemText::Shows::Picture;
  picture.picture = "Title picture";
  IssueText issue;
  issue.sections.push_back(
      {"One", {picture, ArticleItem("Long", kLongHeader, Numbered("long ", 1, 30))}});
  issue.sections.push_back(
      {"Two",
       {ArticleItem("Again", kLongHeader, Numbered("again ", 1, 30)),
        ArticleItem("Short", {"Short", "S", "A"}, Numbered("short ", 1, 5)),
        ArticleItem("Anonymous", {"Anonymous", "S", "   "}, Numbered("short ", 1, 5))}});
  return issue;
}

TEST(ArticleOnScreen, IsTheArticleWhoseHeaderAndLinesTheScreenShows) {
  const IssueText issue = TheIssue();
  std::vector<std::string> altered = Numbered("long ", 1, 17);
  // The fifth line, "long 5" in the article; the other sixteen still match.
  altered[4] = "long five";
  struct Case {
    const char* what;
    CellScreen screen;
    const char* article;  // none: no article
  };
  // The full windows here hold 17 lines, so an article of 30 lines scrolls down to 14 to 30 at
  // most. In 15 to 31 just the last line, "long 31", is not in the article, and that is enough for
  // no match.
  const Case cases[] = {
      {"at its top", Viewer(kLongHeaderShown, Numbered("long ", 1, 17)), "Long"},
      {"scrolled to its end", Viewer(kLongHeaderShown, Numbered("long ", 14, 30)), "Long"},
      {"the second article of the same header",
       Viewer(kLongHeaderShown, Numbered("again ", 10, 26)), "Again"},
      {"shorter than the window", Viewer({"Short", "S", "A"}, Numbered("short ", 1, 5)), "Short"},
      {"with an author of blanks", Viewer({"Anonymous", "S", ""}, Numbered("short ", 1, 5)),
       "Anonymous"},
      {"a line that is in no article", Viewer(kLongHeaderShown, altered), nullptr},
      {"past the end of the article", Viewer(kLongHeaderShown, Numbered("long ", 15, 31)), nullptr},
      {"another author",
       Viewer({kLongHeaderShown[0], "Subject", "Unicode"}, Numbered("long ", 1, 17)), nullptr},
      {"a blank screen", CellScreen(), nullptr},
  };
  for (const Case& c : cases) {
    const ItemText* item = ArticleOnScreen(issue, {c.screen.Span(), false});
    // Names are compared rather than pointers, with "none" for no article, so a failure prints
    // which article was taken.
    EXPECT_EQ(item != nullptr ? item->name : "none", c.article != nullptr ? c.article : "none")
        << c.what;
  }
}

// The whole article as text, read from the data file in the current folder.
TEST(ArticleOnScreen, IsGivenWholeFromTheIssueInTheCurrentFolder) {
  const TempDir dir;
  // The window repeats the three header values because an article's lines begin with them, as in
  // the data file crafted below.
  const CellScreen article = Viewer({"The title", "The subject", "The author"},
                                    {"The title", "The subject", "The author", "body"});
  // Must come before the file is written: the same screen gives its text further down, once there
  // is an issue to look in.
  EXPECT_EQ(ArticleTextOnScreen({article.Span(), false}), std::nullopt) << "no data file";
  const std::string file = CraftDataFile(
      {{"\\One", {{"A", CrLines({"The title", "The subject", "The author", "body"})}}},
       {"\\Two", {{"B", CrLines({"T", "S", "A"})}}}});
  dir.Write(std::string(kDataFileName), file);
  // Labelled header values, an empty line, then the article's lines in full, its own title,
  // subject and author lines among them.
  EXPECT_EQ(ArticleTextOnScreen({article.Span(), false}),
            "Title: The title\nSubject: The subject\nAuthor: The author\n\n"
            "The title\nThe subject\nThe author\nbody\n");
  // The data file exists by now, so it is the blank screen that gives no text.
  EXPECT_EQ(ArticleTextOnScreen({CellScreen().Span(), false}), std::nullopt)
      << "no article on the screen";
}
}  // namespace
