/*
 * Round-trips an issue through IssueJson and nlohmann's parser, so the checks compare decoded
 * values and leave the way each character is escaped open.
 */
#include "hosts/web/issue_for_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
// The page parses the JSON: every text comes back as it was, whatever it holds.
TEST(IssueForPage, IsJsonThatGivesBackEveryTextAndWhatEachItemShows) {
  // The space after \x1f and after \xa4 ends the hex escape, which would otherwise swallow the
  // next letter, since the c of "control" and the a of "and" are hex digits too.
  const char* const texts[] = {"plain", "a \"quoted\" name", "back\\slash", "tab\there", "\x01\x1f control",
                               "\xc3\xa4 and \xe2\x94\x80", ""};
  IssueText issue;
  for (const char* text : texts) {
    SectionText section{text, {}};
    section.items.push_back({text, ItemText::Shows::Article, "", {text, "subject", "author"}, {text, "", "line"}});
    section.items.push_back({"Picture", ItemText::Shows::Picture, text, {}, {}});
    section.items.push_back({"Nothing", ItemText::Shows::Nothing, "", {}, {}});
    issue.sections.push_back(section);
  }
  const nlohmann::json parsed = nlohmann::json::parse(IssueJson(issue));
  // The parsed value is const, and indexing a const array past its end is undefined, so the sizes
  // are asserted fatally before an element is read.
  ASSERT_EQ(parsed["sections"].size(), std::size(texts));
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const nlohmann::json& section = parsed["sections"][i];
    const std::string text = texts[i];
    EXPECT_EQ(section["name"], text);
    ASSERT_EQ(section["items"].size(), 3u);
    const nlohmann::json& article = section["items"][0];
    EXPECT_EQ(article["name"], text);
    EXPECT_EQ(article["shows"], "article");
    EXPECT_EQ(article["header"], nlohmann::json::array({text, "subject", "author"}));
    EXPECT_EQ(article["body"], nlohmann::json::array({text, "", "line"}));
    EXPECT_EQ(section["items"][1]["shows"], "picture");
    EXPECT_EQ(section["items"][1]["picture"], text);
    EXPECT_EQ(section["items"][2]["shows"], "nothing");
    EXPECT_EQ(section["items"][2]["body"], nlohmann::json::array());
  }
  // An issue with no sections still carries the key, with an empty array.
  EXPECT_EQ(nlohmann::json::parse(IssueJson({})), nlohmann::json::parse(R"({"sections":[]})"));
}
}  // namespace
