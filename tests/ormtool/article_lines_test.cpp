// check cuts articles by a model of its own; it must agree with the reader.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "program/newsfile/article_loading.h"
#include "program/newsfile/issue_tables.h"
#include "formats/article_lines.h"

namespace {
std::unique_ptr<Article> CutByTheReader(const std::string& bytes) {
  // CutArticle works on the scrambled text in the shared ArticleBuffer, so the plain bytes are
  // scrambled on the way in. Bytes of an earlier, longer text stay behind the new one; only the
  // size passed on marks the end.
  for (std::size_t i = 0; i < bytes.size(); ++i) ArticleBuffer[i] = static_cast<uint8_t>(bytes[i] ^ ScrambleMask);
  auto article = std::make_unique<Article>();
  CutArticle(bytes.size(), *article);
  return article;
}

void ExpectAgreement(const std::string& bytes) {
  const auto article = CutByTheReader(bytes);
  const ArticleLines model = CutLikeTheReader(bytes);
  // Fatal, because the loop below indexes both sides by this one count.
  ASSERT_EQ(article->LineCount, model.lines.size()) << testing::PrintToString(bytes);
  for (std::size_t n = 0; n < model.lines.size(); ++n) {
    EXPECT_EQ(article->BodyLines[n + 1].View(), model.lines[n].text) << "line " << n + 1 << " of "
                                                                     << testing::PrintToString(bytes);
  }
  const ArticleLine* header[] = {&article->TitleLine, &article->SubjectLine, &article->AuthorLine};
  for (std::size_t n = 0; n < 3; ++n) {
    // Header lines are worked out from the line's raw bytes in the input, not from its cut text. A
    // text with fewer than three lines must leave the remaining headers empty.
    const std::string expected =
        n < model.lines.size() ? HeaderText(std::string_view(bytes).substr(model.lines[n].start, model.lines[n].bytes))
                               : std::string();
    EXPECT_EQ(header[n]->View(), expected) << "header line " << n + 1 << " of " << testing::PrintToString(bytes);
  }
}

TEST(CheckLineModel, AgreesWithTheReaderOnTheEdgeCases) {
  for (const std::string& bytes :
       {std::string(), std::string("\r"), std::string("\r\r"), std::string("a"), std::string("a\r"),
        std::string("a\r\r"), std::string("a\r\r\r"), std::string("T\rS\rA\rlast"), std::string("T\r\nS\r\n"),
        std::string("  \0 x\r", 6), std::string(100, 'x') + "\r" + std::string(70, 'y'), std::string(900, '\r')}) {
    ExpectAgreement(bytes);
  }
}

TEST(CheckLineModel, AgreesWithTheReaderOnRandomTexts) {
  std::mt19937 random(9);
  // Two of the eight characters are carriage returns and two are spaces, so lines come out short
  // and blanks often meet at their ends. The fixed seed repeats the same 400 texts on each run.
  const std::string alphabet = std::string("ab  \r\r\n", 7) + std::string(1, '\0');
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = random() % 300;
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    ExpectAgreement(bytes);
  }
}
}  // namespace
