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

TEST(WindowDrop, ADroppedIssueStartsTheReaderAgainOnIt) {
  std::string why_not;
  const std::unique_ptr<XvfbDisplay> xvfb = XvfbDisplay::Start(why_not);
  if (!xvfb) GTEST_SKIP() << why_not;
  ScopedEnvironment environment;
  environment.Set("DISPLAY", xvfb->Name());
  environment.Unset("WAYLAND_DISPLAY");
  environment.Unset("SDL_VIDEODRIVER");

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
  const int status = RunReader(static_cast<int>(argv.size()), argv.data(),
                               {{&TextFont, &TextFontUnicode}, [] { OrmNewsMain(); }, ExplainFailure});
  done = true;
  dropper.join();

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
}  // namespace
