// The viewer in the real reader, run headless on issue 9 as ormtool packs
// it: the title picture takes one key, the menu opens on section 1's list,
// Right moves to the next section with its list open, Down moves in the
// list and Enter chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/cp437_text.h"
#include "hosts/scripted/sha256.h"
#include "program/resources/carried_art.h"
#include "program/resources/picture.h"
#include "program/viewer/viewer_run.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
struct ReaderRun {
  int status = -1;
  std::string err;
  std::vector<ScreenSnap> snaps;  // the snapshots, then the record of the end
};

class ViewerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleIssue(dir.path());
  }

  ReaderRun Run(const std::string& keys) {
    const std::string dump = dir.path() + "/dump.jsonl";
    const ProcessResult program = RunReaderHeadless(dir.path(), {"--keys=" + keys, "--dump=" + dump});
    ReaderRun run{program.exit_code, program.err, {}};
    std::ifstream in(dump);
    std::ostringstream text;
    text << in.rdbuf();
    run.snaps = ParseDump(text.str());
    return run;
  }

  // Until the pull-down menu is in the reader, its stand-in leaves at once:
  // the run ends at the slogan without a single snapshot.
  static bool MenuStandIn(const ReaderRun& run) {
    return run.snaps.size() == 1 && run.snaps[0].kind == "end" && run.snaps[0].Text(1, 1, 7) == "Orm '92";
  }

  TempDir dir;
};

// The lines of an issue text as the reader shows them.
std::vector<std::string> IssueText(const std::string& file) {
  std::ifstream in(std::string(ORM_SOURCE_DIR) + "/issue/" + file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Utf8ToCp437(line).bytes);
  return lines;
}

TEST_F(ViewerEndToEnd, OpensAnArticlePagesDownAndScrollsByLine) {
  // Section 2, item 3: "the Article viewer", 56 lines.
  const ReaderRun run = Run("Space Right Down Down Enter snap PgDn snap Down snap Up snap Esc Esc");
  if (MenuStandIn(run)) GTEST_SKIP() << "waits for the pull-down menu: the menu stand-in leaves at once";
  ASSERT_EQ(run.snaps.size(), 5u) << run.err;
  const std::vector<std::string> lines = IssueText("reader/viewer.txt");
  ASSERT_EQ(lines.size(), 56u);
  // 56 lines: 40 top lines. At line 1 the thumb stands at 20 / 40 rounded up.
  const std::vector<ExpectedView> steps = {{1, 4, ' ', 25}, {17, 12, 24, 25}, {18, 12, 24, 25}, {17, 12, 24, 25}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ScreenSnap& snap = run.snaps[i];
    EXPECT_EQ(snap.mode, 3);
    EXPECT_EQ(snap.font, "program");
    EXPECT_EQ(snap.Text(19, 3, lines[0].size()), lines[0]);
    EXPECT_EQ(snap.Text(19, 4, lines[1].size()), lines[1]);
    EXPECT_EQ(snap.Text(19, 5, lines[2].size()), lines[2]);
    ExpectWindow(snap, lines, steps[i]);
  }
  const ScreenSnap& end = run.snaps.back();
  EXPECT_EQ(end.kind, "end");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(end.Text(1, 1, 7), "Orm '92");
}

TEST_F(ViewerEndToEnd, BothGalleryEntriesShowTheirPicture) {
  const ReaderRun run = Run("Space Right Right Right Right Enter snap Space Down Enter snap Space Esc");
  if (MenuStandIn(run)) GTEST_SKIP() << "waits for the pull-down menu: the menu stand-in leaves at once";
  ASSERT_EQ(run.snaps.size(), 3u) << run.err;
  const std::vector<std::pair<const PictureBlock*, const char*>> pictures = {{&TitlePicture, "title"},
                                                                             {&SecondPicture, "second"}};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(run.snaps[i].mode, 0x13) << pictures[i].second;
    EXPECT_EQ(run.snaps[i].pixels_sha256, Sha256Hex(std::span(*pictures[i].first).subspan(kPaletteBytes)))
        << pictures[i].second;
  }
  EXPECT_NE(run.snaps[0].pixels_sha256, run.snaps[1].pixels_sha256);
  EXPECT_EQ(run.status, 0);
}
}  // namespace
