// Data files the packer would refuse to write: every load stays inside the
// article's bytes and ArticleBuffer (the checked build would stop at any
// read outside them), stores at most 750 lines of at most 63 characters,
// and leaves the reader able to load the next article.
#include <gtest/gtest.h>

#include "program/newsfile/article_test_data.h"
#include "program/newsfile/issue_tables.h"

namespace {
using Lines = std::vector<std::string>;

// Full lines of 63 characters, each ended by a line end: 64 bytes a line.
std::string NumberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    std::string line = "line " + std::to_string(n);
    line.resize(63, '.');
    text += line + '\r';
  }
  return text;
}

std::string LineNamed(int n) {
  std::string line = "line " + std::to_string(n);
  line.resize(63, '.');
  return line;
}

struct BadCase {
  const char* what;
  CraftedItem item;
  uint16_t line_count;
  Lines first_lines;   // the body lines the load must give from line 1 on
  std::string last_line;  // when not empty: the line that must come last
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

std::string ShortLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += std::to_string(n) + '\r';
  return text;
}

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

const std::vector<BadCase>& BadCases() {
  static const std::vector<BadCase> cases = {
      {"length 0", {"len0", CrLines({"T", "S", "A"}), 0}, 1, {""}},
      {"length 1", {"len1", CrLines({"T", "S", "A"}), 1}, 1, {"T"}},
      {"length 2", {"len2", CrLines({"T", "S", "A"}), 2}, 1, {"T"}},
      {"length 32768", {"len32768", NumberedLines(512), 32768}, 512, {LineNamed(1)}, LineNamed(512)},
      {"length 65535", {"len65535", NumberedLines(600), 65535}, 512, {LineNamed(1)}, LineNamed(512)},
      {"length 40000 of a file with less", {"short", NumberedLines(20), 40000}, 20, {LineNamed(1)}, LineNamed(20)},
      {"offset past the end of the file", {"far", CrLines({"T", "S", "A"}), std::nullopt, 0x00FFFFFF}, 1, {""}},
      {"2000 lines", {"many", ShortLines(2000)}, 750, {"1", "2"}, "750"},
      {"lines of 1000 characters",
       {"wide", Repeat('a', 1000) + "\r" + Repeat('b', 1000) + "\r" + Repeat('c', 1000) + "\r" + "d\r"},
       4,
       {Repeat('a', 63), Repeat('b', 63), Repeat('c', 63), "d"}},
      {"no line end at all", {"flat", Repeat('x', 5000)}, 1, {Repeat('x', 63)}},
      {"one line end at the very start", {"lead", "\r" + Repeat('x', 100)}, 2, {"", Repeat('x', 63)}},
      {"nothing but line ends", {"ends", Repeat('\r', 3000)}, 750, {"", ""}},
  };
  return cases;
}

// The bad articles in section 1 and a good one in section 2, so that the
// good one is read after each bad one. The far offset and the long lengths
// need their article last in the file: each case gets a file of its own.
class BadArticle : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArticle, LoadsWithinItsBytesAndLeavesTheReaderUsable) {
  const BadCase& c = GetParam();
  LoadedIssue issue({{"\\Good", {{"Good", CrLines({"Good title", "Subject", "Author", "body"})}}},
                     {"\\Bad", {c.item}}});
  auto article = std::make_unique<Article>();
  // Fill ArticleBuffer and the body lines with another article first: none
  // of it may show through.
  LoadArticle(1, 1, *article);
  LoadArticle(2, 1, *article);

  EXPECT_EQ(article->LineCount, c.line_count);
  ASSERT_LE(article->LineCount, kMaxBodyLines);
  for (std::size_t n = 0; n < c.first_lines.size(); ++n) {
    EXPECT_EQ(article->BodyLines[n + 1].View(), c.first_lines[n]) << "line " << n + 1;
  }
  if (!c.last_line.empty()) {
    EXPECT_EQ(article->BodyLines[article->LineCount].View(), c.last_line);
  }
  for (std::size_t n = 1; n <= article->LineCount; ++n) {
    EXPECT_EQ(article->BodyLines[n].View().find("Good"), std::string_view::npos) << "stale line " << n;
  }

  LoadArticle(1, 1, *article);
  EXPECT_EQ(article->TitleLine.View(), "Good title");
  EXPECT_EQ(BodyOf(*article), (Lines{"Good title", "Subject", "Author", "body"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArticle, ::testing::ValuesIn(BadCases()), [](const auto& info) {
  std::string name = info.param.what;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(BadArticleHeader, ATitleThatTakesTheWholeArticleLeavesTheOtherHeaderLinesEmpty) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"Title only\r", {"Title only", "", ""}},
      {"Title\rSubject\r", {"Title", "Subject", ""}},
      {"Title\rSubject", {"Title", "Subject", ""}},
      {"      ", {"", "", ""}},
  };
  for (const auto& [text, header] : cases) {
    const auto article = LoadOnly(text);
    EXPECT_EQ((Lines{std::string(article->TitleLine.View()), std::string(article->SubjectLine.View()),
                     std::string(article->AuthorLine.View())}),
              header)
        << text;
  }
}

TEST(BadArticleIndex, ItemsAndSectionsOutsideTheTablesReadNothing) {
  LoadedIssue issue(OneArticle(CrLines({"T", "S", "A"})));
  Article article;
  for (const auto& [section, item] : {std::pair<uint8_t, uint8_t>{0, 1}, {11, 1}, {1, 21}, {255, 255}}) {
    LoadArticle(section, item, article);
    EXPECT_TRUE(ShowsNothing(article)) << int{section} << "," << int{item};
  }
}
}  // namespace
