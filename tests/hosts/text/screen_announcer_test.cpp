// The announcer over the reader's own screens, as the headless reader's
// snapshots give them at each wait for a key.
#include "hosts/text/screen_announcer.h"

#include <gtest/gtest.h>

#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// The announcements over the snapshots a key script takes, in order.
std::vector<std::string> Announcements(const std::string& keys) {
  TempDir dir;
  CopySampleIssue(dir.path());
  const std::string dump = dir.File("dump.jsonl");
  const ProcessResult run = RunReaderHeadless(dir.path(), {"--keys=" + keys, "--dump=" + dump});
  EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 124) << run.err;
  ScreenAnnouncer announcer;
  std::vector<std::string> said;
  for (const nlohmann::json& record : ReadDump(dump)) {
    std::string cells;
    for (int row = 0; row < 25; ++row) {
      const std::string chars = DumpRowBytes(record["chars"][row]), attrs = DumpRowBytes(record["attrs"][row]);
      for (int column = 0; column < 80; ++column) cells += {chars[column], attrs[column]};
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(cells.data()), cells.size());
    ScreenAnnouncer::Screen screen{static_cast<uint8_t>(record["mode"].get<int>()), {bytes, record["font"] == "program"}};
    if (const auto text = announcer.Look(screen)) said.push_back(*text);
  }
  return said;
}

TEST(ScreenAnnouncer, NamesTheMenusPlaceAndTheArticleAndTheLinesThatComeIntoView) {
  const std::vector<std::string> said =
      Announcements("snap Space snap wait:300 snap Right snap Down snap Enter snap Down snap PgDn snap Esc snap Esc snap");
  const std::vector<std::string> expected = {
      "Title picture",
      "Editorial menu, Welcome aboard, 1 of 2",
      "Reader menu, Starting the reader, 1 of 5",
      "Reader menu, Moving in the menu, 2 of 5",
      "Article: Moving in the menu. Subject: The bar, the lists and hot letters. Author: Wyrm.",
      "first.",
      "Home, End    jump to the first or the last article of\nthe list.\nEnter        opens the highlighted article.\n"
      "Esc          leaves the reader altogether.\nHOT LETTERS\nEvery name has one letter in light blue: the first "
      "capital\nletter in it. Press that letter, in either case, and the\narticle opens at once, no Enter needed. In "
      "the Art list, V\nopens the hardware column.\nLower-case words in front of the first capital do not\ncount, "
      "which is how \"the Making of the art\" comes to have M\nas its hot letter, and \"the Art tools\" A.",
      "Reader menu, Moving in the menu, 2 of 5",
      "Orm '92 - Innovation where others are grossly mutilated!",
  };
  EXPECT_EQ(said, expected);
}

// The gallery's pictures by their short names; the menu's spinner turning
// and the fades say nothing.
TEST(ScreenAnnouncer, NamesThePicturesAndKeepsQuietWhileTheSpinnerTurns) {
  std::string idle;
  for (int n = 0; n < 8; ++n) idle += " wait:70 snap";
  const std::vector<std::string> said =
      Announcements("snap wait:500 snap Space" + idle + " Right Right Right Right snap Enter snap wait:2000 snap Space" +
                    idle + " Down snap Enter snap Space snap Esc snap");
  const std::vector<std::string> expected = {
      "Title picture",
      "Editorial menu, Welcome aboard, 1 of 2",
      "Gallery menu, Title picture, 1 of 2",
      "Title picture",
      "Gallery menu, Title picture, 1 of 2",
      "Gallery menu, Second picture, 2 of 2",
      "The second picture",
      "Gallery menu, Second picture, 2 of 2",
      "Orm '92 - Innovation where others are grossly mutilated!",
  };
  EXPECT_EQ(said, expected);
}
}  // namespace
