/*
 * Puts crafted articles through LoadArticle and checks the header lines, body lines and line count
 * that come out. Tests of how text is cut go through LoadOnly, which builds a data file around one
 * text, and compare the body through BodyOf. The others hold a LoadedIssue of their own, because
 * they remove or replace the data file after its index was read, or need the gallery section and a
 * key script. The index has to be read before LoadArticle, which LoadedIssue's constructor takes
 * care of.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>

#include "program/newsfile/article_test_data.h"
#include "hosts/scripted/dump_writer.h"
#include "hosts/scripted/sha256.h"
#include "pc/program_exit.h"
#include "program/resources/carried_art.h"
#include "program/resources/picture.h"
#include "support/dump_reader.h"

#include <nlohmann/json.hpp>

namespace {
using Lines = std::vector<std::string>;

struct HeaderCase {
  const char* what;
  // Raw article bytes. A text with zero bytes needs an explicit length, or the string would end at
  // the first zero.
  std::string text;
  std::string title, subject, author;
};

class HeaderLines : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLines, AreCutAsTheReaderCutsThem) {
  const HeaderCase& c = GetParam();
  const auto article = LoadOnly(c.text);
  EXPECT_EQ(article->TitleLine.View(), c.title);
  EXPECT_EQ(article->SubjectLine.View(), c.subject);
  EXPECT_EQ(article->AuthorLine.View(), c.author);
}

// A zero byte is dropped from the line, yet it still ends the skipping of leading spaces: in " \0
// Subject" the first space is skipped, the zero stops that, and the second space stays, giving "
// Subject".
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLines,
    ::testing::Values(
        HeaderCase{"plain", CrLines({"Title", "Subject", "Author", "body"}), "Title", "Subject", "Author"},
        HeaderCase{"leading spaces dropped", CrLines({"   Title", " Sub ject ", "  Author", "b"}), "Title",
                   "Sub ject ", "Author"},
        HeaderCase{"zero ends the skipping", std::string("\0  Title\r \0 Subject\rA\r", 22), "  Title",
                   " Subject", "A"},
        HeaderCase{"zero in a line is dropped", std::string("Ti\0tle\rS\rA\r", 11), "Title", "S", "A"},
        HeaderCase{"line feeds lead the later lines", "T\r\nS\r\nA\r\n", "T", "\nS", "\nA"},
        HeaderCase{"only spaces", CrLines({"    ", "S", "A"}), "", "S", "A"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest takes only letters, digits and underscores in these names. The cast matters
      // because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Leading spaces are dropped only in the header fields; the same three lines keep them in the
// body.
TEST(ArticleBody, KeepsTheHeaderLinesWithTheirLeadingSpaces) {
  const auto article = LoadOnly(CrLines({"   Title", " Subject", "  Author", "  indented body"}));
  EXPECT_EQ(BodyOf(*article), (Lines{"   Title", " Subject", "  Author", "  indented body"}));
}

// Leading spaces are gone before the comparison, so "   Nothing" matches, while a trailing space
// is part of the subject and prevents the match.
TEST(ArticleSubject, NothingIsMatchedExactlyAndCaseSensitively) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Nothing", true},   {"   Nothing", true}, {"nothing", false}, {"NOTHING", false},
      {"Nothing ", false}, {"Nothing.", false},  {"Nothin", false},  {"Nothing at all", false}};
  for (const auto& [subject, nothing] : cases) {
    const auto article = LoadOnly(CrLines({"Title", subject, "Author", "body"}));
    EXPECT_EQ(ShowsNothing(*article), nothing) << '"' << subject << '"';
  }
}

TEST(ArticleBody, CutsALongLineTo63AndStartsTheNextAfterItsLineEnd) {
  std::string hundred;
  // The digits repeat 0 to 9, so the 63 kept characters end in '2' and the 37 dropped ones must
  // not turn up as a line of their own.
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('0' + i % 10);
  const auto article = LoadOnly(CrLines({"T", "S", "A", hundred, "next"}));
  ASSERT_EQ(article->LineCount, 5);
  EXPECT_EQ(article->BodyLines[4].View(), hundred.substr(0, 63));
  EXPECT_EQ(article->BodyLines[5].View(), "next");
}

// Only the carriage return ends a line, so the line feed after it becomes the first character of
// the next line.
TEST(ArticleBody, CrLfLineEndsGiveEveryLaterLineALeadingLineFeed) {
  const auto article = LoadOnly("T\r\nS\r\nA\r\none\r\n\r\ntwo\r\n");
  // The line feed that ends the file is its last character: it is kept as a line.
  EXPECT_EQ(BodyOf(*article), (Lines{"T", "\nS", "\nA", "\none", "\n", "\ntwo", "\n"}));
}

TEST(ArticleBody, KeepsEmptyLines) {
  const auto article = LoadOnly(CrLines({"T", "S", "A", "", "", "x", "", "y"}));
  EXPECT_EQ(BodyOf(*article), (Lines{"T", "S", "A", "", "", "x", "", "y"}));
}

TEST(ArticleBody, SeventeenLinesCountSeventeenAndAFinalEmptyLineIsNotCounted) {
  Lines lines;
  for (int n = 1; n <= 17; ++n) lines.push_back("line " + std::to_string(n));
  EXPECT_EQ(LoadOnly(CrLines(lines))->LineCount, 17);
  // The extra carriage return makes an empty 18th line with nothing after it. Empty lines count
  // only when more text follows them.
  const auto with_empty = LoadOnly(CrLines(lines) + "\r");
  EXPECT_EQ(with_empty->LineCount, 17);
  EXPECT_EQ(with_empty->BodyLines[17].View(), "line 17");
}

TEST(ArticleBody, KeepsTheLastCharacterOfAnArticleWithoutAFinalLineEnd) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"T\rS\rA\rlast", {"T", "S", "A", "last"}},
      {"T\rS\rA\rx", {"T", "S", "A", "x"}},
      {"T\rS\rA\r\rx", {"T", "S", "A", "", "x"}},
      {"T\rS\rA\rend ", {"T", "S", "A", "end "}},
      {"T\rS\rA\r", {"T", "S", "A"}},
  };
  for (const auto& [text, body] : cases) EXPECT_EQ(BodyOf(*LoadOnly(text)), body) << text;
}

// The text runs out inside the third header line, so the end of the article has to close that line
// just as a carriage return would.
TEST(ArticleBody, AnAuthorOnTheLastLineKeepsItsLastCharacter) {
  const auto article = LoadOnly("Title\rSubject\rAuthor");
  EXPECT_EQ(article->AuthorLine.View(), "Author");
  EXPECT_EQ(BodyOf(*article), (Lines{"Title", "Subject", "Author"}));
}

TEST(ArticleItem, ZeroReadsNothingAndShowsNothing) {
  LoadedIssue issue(OneArticle(CrLines({"T", "S", "A"})));
  std::remove((issue.dir.path() + "/NEWS0009.ORM").c_str());
  Article article;
  // A leftover subject shows that item 0 resets the article instead of merely returning early.
  article.SubjectLine = ArticleLine("stale");
  LoadArticle(1, 0, article);  // would end the program with runtime error 2 if it opened the file
  EXPECT_TRUE(ShowsNothing(article));
  EXPECT_EQ(article.LineCount, 0);
}

TEST(ArticleFile, GoneMissingEndsTheProgramWithRuntimeError2) {
  LoadedIssue issue(OneArticle(CrLines({"T", "S", "A"})));
  // The index is already in memory, so it is the load of the article, not of the index, that meets
  // the missing file.
  std::remove((issue.dir.path() + "/NEWS0009.ORM").c_str());
  Article article;
  try {
    LoadArticle(1, 1, article);
    FAIL() << "the load went on without its file";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 2);
    EXPECT_EQ(exit.reason, EndReason::RuntimeError);
  }
}

TEST(ArticleFile, IsOpenedAfreshForEveryArticle) {
  LoadedIssue issue(OneArticle(CrLines({"First", "S", "A"})));
  Article article;
  LoadArticle(1, 1, article);
  EXPECT_EQ(article.TitleLine.View(), "First");
  // Another file with the same layout: the next load reads the new bytes.
  issue.dir.Write("NEWS0009.ORM", CraftDataFile(OneArticle(CrLines({"Later", "S", "A"}))));
  // The index is not read again. "First" and "Later" have five letters each, so the old offset and
  // length still fit the new file.
  LoadArticle(1, 1, article);
  EXPECT_EQ(article.TitleLine.View(), "Later");
  // A handle of -1 is a free slot; both loads must have closed their file.
  for (int handle : issue.test.machine.dos.handles) EXPECT_EQ(handle, -1) << "a file was left open";
}

// The gallery: five sections, the fifth holding three captions.
std::vector<CraftedSection> Gallery() {
  // Every item shares this text, so a difference between items can only come from their section
  // and item numbers.
  const std::string caption = CrLines({"Caption", "A subject", "Author"});
  std::vector<CraftedSection> sections;
  for (const char* name : {"\\One", "\\Two", "\\Three", "\\Four"}) sections.push_back({name, {{"Item", caption}}});
  sections.push_back({"\\Gallery", {{"Title picture", caption}, {"Second picture", caption}, {"Third", caption}}});
  return sections;
}

// Leaves out the palette bytes at the front of the block, because the dump record's digest covers
// the pixels alone.
std::string PixelsDigest(const PictureBlock& block) {
  return Sha256Hex(std::span(block).subspan(kPaletteBytes));
}

TEST(ArticleGallery, ItemsOneAndTwoShowTheirPictureUntilAKey) {
  const std::vector<std::pair<uint8_t, const PictureBlock*>> cases = {{1, &TitlePicture}, {2, &SecondPicture}};
  for (const auto& [item, picture] : cases) {
    // The script takes one snapshot while the picture is up, then presses Space to end the wait.
    LoadedIssue issue(Gallery(), "snap Space");
    std::ostringstream dump;
    DumpWriter writer(dump);
    // The dump must be attached before the load, since the snapshot is taken inside LoadArticle.
    issue.test.scripted->AttachDump(writer);
    Article article;
    LoadArticle(kGallerySection, item, article);
    const auto records = ParseDumpLines(dump.str());
    // Stops here when no snapshot was written, because the next lines index the first record.
    ASSERT_EQ(records.size(), 1u) << "item " << int{item};
    EXPECT_EQ(records[0]["mode"], 0x13);
    EXPECT_EQ(records[0]["pixels_sha256"], PixelsDigest(*picture)) << "item " << int{item};
    EXPECT_TRUE(ShowsNothing(article));
    EXPECT_EQ(issue.test.machine.video.mode, 0x03);  // back in text mode after the key
    EXPECT_EQ(article.TitleLine.View(), "Caption");  // the caption was read first
  }
}

TEST(ArticleGallery, ItemThreeShowsNothingAndWaitsForNoKey) {
  LoadedIssue issue(Gallery());  // an empty script: any wait for a key ends the run
  Article article;
  LoadArticle(kGallerySection, 3, article);
  EXPECT_TRUE(ShowsNothing(article));
  EXPECT_EQ(issue.test.machine.video.mode, 0x03);
}

// Section 4 holds the same caption text as the gallery, so the subject is replaced because of the
// section, not the text.
TEST(ArticleGallery, OtherSectionsKeepTheirSubject) {
  LoadedIssue issue(Gallery());
  Article article;
  LoadArticle(4, 1, article);
  EXPECT_EQ(article.SubjectLine.View(), "A subject");
}
}  // namespace
