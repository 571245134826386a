// `ormtool text` against the reader's own screens: every article opened in
// the headless reader and scrolled line by line from its top to its end
// gives the lines the text has, and a data file the reader refuses gets the
// same sentence and status from both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "formats/issue_text.h"
#include "formats/cp437.h"
#include "support/crafted_data_file.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
constexpr int kWindowRows = 17;

// Columns `first` to `last` (1-based) of a dump's text row, blanks at the end dropped.
std::string Columns(const std::string& row, int first, int last) {
  std::string text;
  std::size_t at = 0;
  for (int column = 1; at < row.size() && column <= last; ++column) {
    const std::size_t start = at;
    DecodeUtf8(row, at);
    if (column >= first) text += row.substr(start, at - start);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int Characters(const std::string& utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

struct ArticleScreens {
  std::array<std::string, 3> header_rows;  // rows 3 to 5 from column 19
  std::vector<std::string> lines;  // the window's rows at the top, then each row scrolled in
  bool at_end = false;             // the down arrow went blank
};

bool DownArrowShown(const nlohmann::json& record) { return Columns(record["text"][24], 80, 80) == "↓"; }

// Opens section s, item k from the menu and presses Down `downs` times,
// a snapshot at the top and after each key.
ArticleScreens ReadArticleScreens(const std::string& directory, int section, int item, std::size_t downs) {
  std::string keys = "Space";
  for (int s = 1; s < section; ++s) keys += " Right";
  for (int k = 1; k < item; ++k) keys += " Down";
  keys += " Enter snap";
  for (std::size_t n = 0; n < downs; ++n) keys += " Down snap";
  const std::string dump = directory + "/screens.jsonl";
  const ProcessResult run = RunReaderHeadless(directory, {"--keys=" + keys + " Esc Esc", "--dump=" + dump});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::vector<nlohmann::json> records = ReadDump(dump);
  ArticleScreens screens;
  if (records.size() < downs + 2) {
    ADD_FAILURE() << "only " << records.size() << " records";
    return screens;
  }
  for (int n = 0; n < 3; ++n) screens.header_rows[n] = records[0]["text"][2 + n];
  for (int row = 7; row < 7 + kWindowRows; ++row) screens.lines.push_back(Columns(records[0]["text"][row - 1], 9, 72));
  for (std::size_t n = 1; n <= downs; ++n) {
    if (DownArrowShown(records[n - 1])) screens.lines.push_back(Columns(records[n]["text"][22], 9, 72));
  }
  screens.at_end = !DownArrowShown(records[downs]);
  return screens;
}

IssueText TextOf(const std::string& data_file) {
  const ProcessResult tool = RunProcess({ORM_TOOL_BINARY, "text", data_file});
  EXPECT_EQ(tool.exit_code, 0) << tool.err;
  std::string refusal;
  std::ifstream in(data_file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto issue = ReadIssueText(bytes, refusal);
  EXPECT_TRUE(issue) << refusal;
  EXPECT_EQ(tool.out, IssueAsText(*issue)) << "the command writes what the reading gives";
  return *issue;
}

// Every article of the issue in `directory`/NEWS0009.ORM against the screens.
void ExpectTextAsTheScreensShow(const std::string& directory) {
  const IssueText issue = TextOf(directory + "/NEWS0009.ORM");
  int articles = 0;
  for (std::size_t s = 0; s < issue.sections.size(); ++s) {
    for (std::size_t k = 0; k < issue.sections[s].items.size(); ++k) {
      const ItemText& item = issue.sections[s].items[k];
      if (item.shows != ItemText::Shows::Article) continue;
      SCOPED_TRACE("section " + std::to_string(s + 1) + ", item " + std::to_string(k + 1) + ": " + item.name);
      ++articles;
      const std::size_t scrolls = item.body.size() > kWindowRows ? item.body.size() - kWindowRows : 0;
      const ArticleScreens screens =
          ReadArticleScreens(directory, static_cast<int>(s + 1), static_cast<int>(k + 1), scrolls + 1);
      EXPECT_TRUE(screens.at_end);
      // A header value stands from column 19, the field blank after it to column 56.
      for (std::size_t n = 0; n < 3; ++n) {
        const int length = Characters(item.header[n]);
        EXPECT_EQ(Columns(screens.header_rows[n], 19, 18 + length), item.header[n]);
        EXPECT_EQ(Columns(screens.header_rows[n], 19 + length, 56), "");
      }
      std::vector<std::string> expected = item.body;
      if (expected.size() < kWindowRows) expected.resize(kWindowRows);  // blank rows below the last line
      EXPECT_EQ(screens.lines, expected);
    }
  }
  EXPECT_GT(articles, 0);
}

std::string Numbered(int count, const std::string& prefix = "line ") {
  std::string text;
  for (int n = 1; n <= count; ++n) text += prefix + std::to_string(n) + "\r";
  return text;
}

std::vector<CraftedSection> WithArticle(const std::string& text) {
  return {{"\\One", {{"Plain", "Title\rSubject\rAuthor\r" + Numbered(20)}, {"Odd", text}}},
          {"\\Two", {{"Other", "T\rS\rA\r"}}}};
}
}  // namespace

TEST(IssueText, GivesEveryArticleOfTheSampleIssueAsTheReaderScrollsIt) {
  TempDir dir;
  CopySampleIssue(dir.path());
  ExpectTextAsTheScreensShow(dir.path());
}

TEST(IssueText, CutsAndDropsWhereTheReaderDoes) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a line of 100 characters", "T\rS\rA\r" + std::string(100, 'x') + "\rafter\r"},
      {"751 lines", Numbered(751)},
      {"carriage return and line feed line ends", "T\r\nS\r\nA\r\nbody\r\n"},
      {"zero bytes and spaces before the header", std::string("  T\r\0 S\r A\0u\r  indented\rno end")},
      {"five lines", "T\rS\rA\rone\rtwo\r"},
      {"code page 437 shapes", "\x01\xB0\xDB\r\xE1\xFF\x7F\rA\r\x0E\x18\x19 \xC9\xCD\xBB\r"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    dir.Write("NEWS0009.ORM", CraftDataFile(WithArticle(text)));
    ExpectTextAsTheScreensShow(dir.path());
  }
}

// Every file of the bad-file corpus, named as the reader and ormtool text
// take it: where the reader refuses it, ormtool text gives the same
// sentence (after the program's name) and status; else it gives the text.
TEST(IssueText, RefusesWhatTheReaderRefusesInItsWords) {
  int refused = 0, read = 0;
  for (const auto& entry : fs::directory_iterator(ORM_BAD_DATA_DIR)) {
    const std::string path = entry.path();
    SCOPED_TRACE(path);
    const ProcessResult reader = RunProcess({ORM_PLAIN_READER_BINARY, "--host=headless", "--keys=Space", path});
    const ProcessResult tool = RunProcess({ORM_TOOL_BINARY, "text", path});
    const std::string reader_sentence = reader.err.starts_with("ormnews: ") ? reader.err.substr(9) : reader.err;
    if (reader.exit_code == 124) {
      ++read;
      EXPECT_EQ(tool.exit_code, 0) << tool.err;
      EXPECT_TRUE(tool.err.empty()) << tool.err;
    } else {
      ++refused;
      EXPECT_EQ(tool.exit_code, reader.exit_code) << reader.err;
      ASSERT_TRUE(tool.err.starts_with("ormtool text: ")) << tool.err;
      EXPECT_EQ(tool.err.substr(14), reader_sentence);
      EXPECT_TRUE(tool.out.empty());
    }
  }
  EXPECT_GT(refused, 5);
  EXPECT_GT(read, 5);
}
