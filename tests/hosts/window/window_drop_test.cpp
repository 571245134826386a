// A data file dropped on the real window under Xvfb: the reader starts
// again on it, from its fade, and shows its menu; a file that is no issue
// leaves the issue being read as it was. xdotool cannot drop a
// file, so the test puts SDL's drop event into the reader's event queue
// itself; the reader runs in this process for that.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "app/reader_run.h"
#include "hosts/window/xvfb_display.h"
#include "program/resources/text_font.h"
#include "program/shell/failure_sentences.h"
#include "program/shell/shell.h"
#include "support/crafted_data_file.h"
#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {
using namespace window_test;
using std::chrono::milliseconds;

std::size_t LinesIn(const std::string& path) {
  std::ifstream in(path);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The bar, in its frame at the top of the screen.
bool MenuBarHolds(const nlohmann::json& snapshot, const std::string& name) {
  return snapshot["text"][1].get<std::string>().find(name) != std::string::npos;
}

// Runs the reader in the window on `issue_dir` with the script; once the
// dump has its first snapshot, drops the files one after another.
int RunDropping(const std::string& issue_dir, const std::string& script, const std::string& dump,
                const std::vector<std::string>& dropped) {
  const std::vector<std::string> arguments = {"ormnews", "--host=window", "-C", issue_dir, "--keys=" + script,
                                              "--dump=" + dump};
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::atomic<bool> done{false};
  std::thread dropper([&] {
    // The dump grows in its temporary beside the file until the run ends.
    while (!done && LinesIn(dump + ".part") < 1) std::this_thread::sleep_for(milliseconds(5));
    for (const std::string& file : dropped) {
      if (done) return;
      SDL_Event drop{};
      drop.type = SDL_DROPFILE;
      drop.drop.file = SDL_strdup(file.c_str());
      SDL_PushEvent(&drop);
    }
  });
  const int status = RunReader(static_cast<int>(argv.size()), argv.data(),
                               {{&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); }, ExplainFailure});
  done = true;
  dropper.join();
  return status;
}

class WindowDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why_not;
    xvfb_ = XvfbDisplay::Start(why_not);
    if (!xvfb_) GTEST_SKIP() << why_not;
    environment_.Set("DISPLAY", xvfb_->Name());
    environment_.Unset("WAYLAND_DISPLAY");
    environment_.Unset("SDL_VIDEODRIVER");
  }
  std::unique_ptr<XvfbDisplay> xvfb_;
  ScopedEnvironment environment_;
};

TEST_F(WindowDrop, ADroppedIssueStartsTheReaderAgainOnIt) {
  ScopedEnvironment& environment = environment_;

  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string dropped = dir.path() + "/dropped issue.orm";
  dir.Write("dropped issue.orm",
            CraftDataFile({{"\\Dropped", {{"Crafted", CrLines({"T", "S", "A", "body"})}}},
                           {"\\Second", {{"Other", CrLines({"T", "S", "A"})}}}}));
  const std::string dump = dir.path() + "/d.jsonl";
  const std::string runs = dir.path() + "/runs";
  std::filesystem::create_directory(runs);
  environment.Set("TMPDIR", runs);
  // The sample's menu, a snapshot; the drop comes during the wait; the
  // dropped issue's title picture, Enter, and its menu.
  const int status = RunDropping(dir.path(), "Enter snap wait:2000 snap Enter snap", dump, {dropped});

  EXPECT_EQ(status, 124);
  const std::vector<nlohmann::json> snapshots = ReadDump(dump);
  ASSERT_EQ(snapshots.size(), 4u);
  EXPECT_TRUE(MenuBarHolds(snapshots[0], "Editorial")) << snapshots[0]["text"][1];
  EXPECT_EQ(snapshots[1]["mode"], 0x13) << "the title picture again";
  EXPECT_TRUE(MenuBarHolds(snapshots[2], "Dropped")) << snapshots[2]["text"][1];
  EXPECT_TRUE(MenuBarHolds(snapshots[2], "Second"));
  EXPECT_FALSE(MenuBarHolds(snapshots[2], "Editorial"));
  EXPECT_EQ(snapshots[3]["kind"], "end");
  // The run folder the dropped issue was read in is gone.
  EXPECT_TRUE(std::filesystem::is_empty(runs));
}

// Files that are no issue, as a person drops them by mistake: each is
// checked before anything restarts, the article being read stays on the
// screen as it was, and a sentence names the file as it was dropped.
TEST_F(WindowDrop, AFileThatIsNoIssueLeavesTheIssueBeingReadAsItWas) {
  TempDir dir;
  CopySampleIssue(dir.path());
  std::string random(100, '\0');
  std::mt19937 bytes(9);
  for (char& c : random) c = static_cast<char>(bytes());
  struct NotAnIssue {
    std::string name, bytes, why;
  };
  const std::vector<NotAnIssue> cases = {
      {"notes.txt", std::string(2000, 'x') + "\nminutes of the last meeting\n", "its index gives no menu"},
      {"title.png", ReadFile(std::string(ORM_SOURCE_DIR) + "/docs/screenshots/title.png"), "its index gives no menu"},
      {"random.bin", random, "its index gives no menu"},
      {"short.orm", "NEWS", "4 bytes, too few to hold an index"},
      {"empty.orm", "", "it is empty"},
  };
  std::vector<std::string> dropped;
  for (const NotAnIssue& file : cases) {
    dir.Write(file.name, file.bytes);
    dropped.push_back(dir.path() + "/" + file.name);
  }
  const std::string dump = dir.path() + "/d.jsonl";
  testing::internal::CaptureStderr();
  const int status = RunDropping(dir.path(), "Enter Enter Down snap wait:1500 snap Down snap", dump, dropped);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 124);
  const std::vector<nlohmann::json> snapshots = ReadDump(dump);
  ASSERT_EQ(snapshots.size(), 4u);
  EXPECT_EQ(snapshots[0]["mode"], 3);
  EXPECT_EQ(snapshots[1]["text"], snapshots[0]["text"]) << "the article is as it was";
  EXPECT_EQ(snapshots[1]["attrs"], snapshots[0]["attrs"]);
  EXPECT_NE(snapshots[2]["text"], snapshots[1]["text"]) << "and still scrolls";
  for (const NotAnIssue& file : cases) {
    const std::string sentence = "ormnews: " + dir.path() + "/" + file.name + " is not an issue: ";
    const std::size_t at = said.find(sentence);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NE(said.substr(at, said.find('\n', at) - at).find(file.why), std::string::npos) << said;
  }
  EXPECT_EQ(said.find("ormtool"), std::string::npos) << said;
}
// A dropped issue that cannot be placed in a run folder (TMPDIR names a
// file, so that not even root can make one) ends the run with the reason,
// the dump whole.
TEST_F(WindowDrop, ADroppedIssueWithNowhereToGoEndsTheRunSayingWhy) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string dropped = dir.path() + "/dropped issue.orm";
  dir.Write("dropped issue.orm",
            CraftDataFile({{"\\Dropped", {{"Crafted", CrLines({"T", "S", "A", "body"})}}},
                           {"\\Second", {{"Other", CrLines({"T", "S", "A"})}}}}));
  dir.Write("not a folder", "");
  environment_.Set("TMPDIR", dir.File("not a folder"));
  const std::string dump = dir.path() + "/d.jsonl";
  testing::internal::CaptureStderr();
  const int status = RunDropping(dir.path(), "Enter snap wait:2000 snap Enter snap", dump, {dropped});
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 66);
  EXPECT_EQ(said, "ormnews: cannot make a private folder to run in under " + dir.File("not a folder") +
                      ": Not a directory; TMPDIR (" + dir.File("not a folder") +
                      ") cannot take it: point TMPDIR at a folder you may write\n");
  const std::vector<nlohmann::json> snapshots = ReadDump(dump);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_TRUE(MenuBarHolds(snapshots[0], "Editorial"));
}
}  // namespace
