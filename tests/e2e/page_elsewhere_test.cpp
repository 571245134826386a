// --host=web in the native reader: the page is the one installed beside the
// reader, or the one its build made beside it; the desktop's opener is
// given it, or the person is told where it is, or that there is none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/as_other_user.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// The reader in a tree of the test's own (bin/ormnews), with what is beside it.
struct ReaderTree {
  explicit ReaderTree(const std::vector<std::string>& files) {
    fs::create_directories(dir.File("bin"));
    std::error_code error;
    fs::create_hard_link(ORM_PLAIN_READER_BINARY, reader(), error);
    if (error) fs::copy_file(ORM_PLAIN_READER_BINARY, reader());
    for (const std::string& file : files) {
      fs::create_directories(fs::path(dir.File(file)).parent_path());
      dir.Write(file, "<!doctype html>");
    }
  }
  std::string reader() const { return dir.File("bin/ormnews"); }
  TempDir dir;
};

struct PageCase {
  const char* what;
  std::vector<std::string> files;  // beside the reader, from the tree's top
  bool issue_named;
  int status;
  std::string out;  // "TREE" stands for the tree's top, "ISSUE" for the issue named
  std::string err;
};
class PageElsewhere : public testing::TestWithParam<PageCase> {};

TEST_P(PageElsewhere, IsOpenedOrSaidWhereItIs) {
  const PageCase& page = GetParam();
  const ReaderTree tree(page.files);
  const std::string issue = tree.dir.File("share/ormnews/NEWS0009.ORM");
  std::vector<std::string> command{tree.reader(), "--host=web"};
  if (page.issue_named) command.push_back(issue);
  // No desktop: the page is never handed to an opener.
  const ProcessResult run = RunProcess(command, {"DISPLAY=", "WAYLAND_DISPLAY="});
  const auto placed = [&](std::string text) {
    for (const auto& [word, meant] : {std::pair<std::string, std::string>{"TREE", tree.dir.path()}, {"ISSUE", issue}}) {
      for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += meant.size()) {
        text.replace(at, word.size(), meant);
      }
    }
    return text;
  };
  EXPECT_EQ(run.exit_code, page.status);
  EXPECT_EQ(run.out, placed(page.out));
  EXPECT_EQ(run.err, placed(page.err));
}

constexpr const char* kInstalledPage =
    "The page is TREE/share/ormnews/ormnews.html: open it in a browser (it needs no server).\n";
INSTANTIATE_TEST_SUITE_P(
    Table, PageElsewhere,
    testing::Values(
        PageCase{"a_build_without_the_page", {}, false, 64, "",
                 "ormnews: the web page has not been built: ./run.sh --host=web builds it and opens it\n"},
        PageCase{"an_installation_without_the_page", {"share/ormnews/NEWS0009.ORM"}, false, 64, "",
                 "ormnews: this installation has no web page: it was built without emscripten\n"},
        PageCase{"the_build_trees_page", {"bin/web/ormnews.html"}, false, 0,
                 "The page is TREE/bin/web/ormnews.html: open it in a browser (it needs no server).\n", ""},
        PageCase{"the_installed_page_first", {"share/ormnews/ormnews.html", "bin/web/ormnews.html"}, false, 0,
                 kInstalledPage, ""},
        PageCase{"with_an_issue_named", {"share/ormnews/ormnews.html", "share/ormnews/NEWS0009.ORM"}, true, 0,
                 std::string("The page reads the issue it carries; to read ISSUE, drop it on the page or pick it "
                             "with \"Open an issue\u2026\".\n") + kInstalledPage,
                 ""}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.what); });

// On a desktop the page is handed to the opener; where that cannot be run,
// or fails, the person is told where the page is. Not root, whom a browser
// refuses.
TEST(PageOpener, IsToldWhereThePageIsWhereItFails) {
  const ReaderTree tree({"share/ormnews/ormnews.html"});
  const std::string page = tree.dir.File("share/ormnews/ormnews.html");
  const std::string told = "The page is " + page + ": open it in a browser (it needs no server).\n";
  // Openers of the test's own, first on PATH.
  const std::string failing = tree.dir.File("failing"), opening = tree.dir.File("opening");
  const std::string noted = tree.dir.File("opened");
  fs::create_directories(failing);
  fs::create_directories(opening);
  tree.dir.Write("failing/xdg-open", "#!/bin/sh\nexit 3\n");
  tree.dir.Write("opening/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + noted + "'\n");
  for (const char* opener : {"failing/xdg-open", "opening/xdg-open"}) chmod(tree.dir.File(opener).c_str(), 0755);
  chmod(tree.dir.path().c_str(), 0777);
  const UnprivilegedRun unprivileged = RunAsUnprivileged([&] {
    struct Case {
      std::string path;
      std::string out;
    };
    const Case cases[] = {{failing + ":/usr/bin:/bin", told}, {tree.dir.File("none"), told}, {opening, ""}};
    int failed = 0;
    for (const Case& c : cases) {
      ++failed;
      const ProcessResult run = RunProcess({tree.reader(), "--host=web"}, {"DISPLAY=:0", "PATH=" + c.path});
      if (run.exit_code != 0 || run.out != c.out || !run.err.empty()) return failed;
    }
    return 0;
  });
  ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
  EXPECT_EQ(unprivileged.status, 0) << "the case that went wrong: 1 a failing opener, 2 none, 3 one that opens";
  EXPECT_EQ(tree.dir.Read("opened"), page + "\n") << "given once, by the opener that opens";
}
}  // namespace
