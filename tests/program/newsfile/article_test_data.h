/*
 * Builds a small data file, reads its index and loads articles from it, for the tests of article
 * loading. LoadedIssue does the set-up in its constructor, LoadOnly loads section 1, item 1 on top
 * of that, and BodyOf copies the result out for comparison.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "program/newsfile/article_loading.h"
#include "program/newsfile/index.h"
#include "pc/console.h"
#include "support/crafted_data_file.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

// A data file in a fresh directory, its index read, ready for LoadArticle.
struct LoadedIssue {
  explicit LoadedIssue(const std::vector<CraftedSection>& sections, std::string_view script = "")
      : test(false, script) {
    dir.Write("NEWS0009.ORM", CraftDataFile(sections));
    StartConsole();
    LoadIndex();
  }
  // Declared before the machine, so the directory is made first and removed last.
  TempDir dir;
  TestMachine test;
};

// Two sections; the article under test is section 1, item 1.
inline std::vector<CraftedSection> OneArticle(const std::string& text) {
  return {{"\\One", {{"Article", text}}}, {"\\Two", {{"Other", CrLines({"T", "S", "A"})}}}};
}

inline std::unique_ptr<Article> LoadOnly(const std::string& text) {
  LoadedIssue issue(OneArticle(text));
  auto article = std::make_unique<Article>();
  LoadArticle(1, 1, *article);
  return article;
}

inline std::vector<std::string> BodyOf(const Article& article) {
  std::vector<std::string> lines;
  // Body lines are numbered from 1 to LineCount inclusive.
  for (std::size_t n = 1; n <= article.LineCount; ++n) lines.emplace_back(article.BodyLines[n].View());
  return lines;
}
