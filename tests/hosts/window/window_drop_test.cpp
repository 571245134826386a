// A data file dropped on the real window under Xvfb: the reader starts
// again on it, from its fade, and shows its menu. xdotool cannot drop a
// file, so the test puts SDL's drop event into the reader's event queue
// itself; the reader runs in this process for that.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The bar, in its frame at the top of the screen.
bool MenuBarHolds(const nlohmann::json& snapshot, const std::string& name) {
  return snapshot["text"][1].get<std::string>().find(name) != std::string::npos;
}

struct DropRun {
  int status = -1;
  std::vector<nlohmann::json> snapshots;
  std::string errors;
};

// The reader on the sample issue in the window, a crafted issue dropped on
// it while it waits in the menu; TMPDIR is `tmpdir` (a name in the test's folder).
DropRun DropAnIssue(const XvfbDisplay& xvfb, const TempDir& dir, const std::string& tmpdir) {
  ScopedEnvironment environment;
  environment.Set("DISPLAY", xvfb.Name());
  environment.Unset("WAYLAND_DISPLAY");
  environment.Unset("SDL_VIDEODRIVER");
  CopySampleIssue(dir.path());
  const std::string dropped = dir.path() + "/dropped issue.orm";
  dir.Write("dropped issue.orm",
            CraftDataFile({{"\\Dropped", {{"Crafted", CrLines({"T", "S", "A", "body"})}}},
                           {"\\Second", {{"Other", CrLines({"T", "S", "A"})}}}}));
  const std::string dump = dir.path() + "/d.jsonl";
  environment.Set("TMPDIR", dir.File(tmpdir));
  // The sample's menu, a snapshot; the drop comes during the wait; the
  // dropped issue's title picture, Enter, and its menu.
  const std::vector<std::string> arguments = {
      "ormnews", "--host=window", "-C", dir.path(), "--keys=Enter snap wait:2000 snap Enter snap",
      "--dump=" + dump};
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  std::atomic<bool> done{false};
  std::thread dropper([&] {
    // The dump grows in its temporary beside the file until the run ends.
    while (!done && LinesIn(dump + ".part") < 1) std::this_thread::sleep_for(milliseconds(5));
    if (done) return;
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(dropped.c_str());
    SDL_PushEvent(&drop);
  });
  DropRun run;
  testing::internal::CaptureStderr();
  run.status = RunReader(static_cast<int>(argv.size()), argv.data(),
                         {{&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); }, ExplainFailure});
  run.errors = testing::internal::GetCapturedStderr();
  done = true;
  dropper.join();
  run.snapshots = ReadDump(dump);
  return run;
}

TEST(WindowDrop, ADroppedIssueStartsTheReaderAgainOnIt) {
  std::string why_not;
  const std::unique_ptr<XvfbDisplay> xvfb = XvfbDisplay::Start(why_not);
  if (!xvfb) GTEST_SKIP() << why_not;
  TempDir dir;
  std::filesystem::create_directory(dir.File("runs"));
  const DropRun run = DropAnIssue(*xvfb, dir, "runs");
  EXPECT_EQ(run.status, 124) << run.errors;
  const std::vector<nlohmann::json>& snapshots = run.snapshots;
  ASSERT_EQ(snapshots.size(), 4u);
  EXPECT_TRUE(MenuBarHolds(snapshots[0], "Editorial")) << snapshots[0]["text"][1];
  EXPECT_EQ(snapshots[1]["mode"], 0x13) << "the title picture again";
  EXPECT_TRUE(MenuBarHolds(snapshots[2], "Dropped")) << snapshots[2]["text"][1];
  EXPECT_TRUE(MenuBarHolds(snapshots[2], "Second"));
  EXPECT_FALSE(MenuBarHolds(snapshots[2], "Editorial"));
  EXPECT_EQ(snapshots[3]["kind"], "end");
  // The run folder the dropped issue was read in is gone.
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("runs")));
}

// A dropped issue that cannot be placed in a run folder (TMPDIR names a
// file, so that not even root can make one) ends the run with the reason,
// the dump whole.
TEST(WindowDrop, ADroppedIssueWithNowhereToGoEndsTheRunSayingWhy) {
  std::string why_not;
  const std::unique_ptr<XvfbDisplay> xvfb = XvfbDisplay::Start(why_not);
  if (!xvfb) GTEST_SKIP() << why_not;
  TempDir dir;
  dir.Write("not a folder", "");
  const DropRun run = DropAnIssue(*xvfb, dir, "not a folder");
  EXPECT_EQ(run.status, 66);
  EXPECT_EQ(run.errors, "ormnews: cannot make a private folder to run in under " + dir.File("not a folder") +
                            ": Not a directory; TMPDIR (" + dir.File("not a folder") +
                            ") cannot take it: point TMPDIR at a folder you may write\n");
  ASSERT_EQ(run.snapshots.size(), 1u);
  EXPECT_TRUE(MenuBarHolds(run.snapshots[0], "Editorial"));
}
}  // namespace
