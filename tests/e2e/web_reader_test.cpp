// The web build's headless reader under node against the native reader: a
// long tour of issue 9 gives the same dump, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/dump_reader.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// Reads the whole file in binary mode, so no line ending is translated and a comparison sees the
// bytes as they lie on disk. A file that can't be opened gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Items per section, in the order of issue.toml.
std::vector<int> SectionSizes() {
  std::istringstream toml(FileText(std::string(ORM_SOURCE_DIR) + "/issue/issue.toml"));
  std::vector<int> sizes;
  for (std::string line; std::getline(toml, line);) {
    // A section line opens a new count at zero and an item line adds to the latest count.
    // "[[section.item]]" does not contain "[[section]]", so no line does both, and an item before
    // the first section is not counted.
    if (line.find("[[section]]") != std::string::npos) sizes.push_back(0);
    if (line.find("[[section.item]]") != std::string::npos && !sizes.empty()) ++sizes.back();
  }
  return sizes;
}

// Every article read and moved through, every picture shown, round after
// round, with keys typed ahead and waits between them.
std::string LongTour(int rounds, int& snaps) {
  const std::vector<int> sizes = SectionSizes();
  // Sections count from 0 here, so this is the fifth [[section]] of issue.toml.
  constexpr std::size_t kGallery = 4;
  std::string keys = "Enter";
  snaps = 0;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t section = 0; section < sizes.size(); ++section) {
      for (int item = 0; item < sizes[section]; ++item) {
        if (section == kGallery) {
          keys += " Enter snap Space";
        } else {
          keys += " Enter PgDn PgDn,Down Down Up wait:30 PgUp End snap Home C-PgDn C-PgUp Esc";
        }
        // Both branches type exactly one snap, so this stays equal to the number of snaps in the
        // script; the test relies on that for the size of the dump.
        ++snaps;
        keys += " Down";
      }
      // Both forms end one step to the right; odd rounds get there by way of a step back.
      keys += round % 2 == 0 ? " Right" : " Right,Left,Right";
    }
  }
  return keys;
}

TEST(WebReader, ALongTourGivesTheNativeReadersDumpByteForByte) {
#ifndef ORM_WEB_NODE_READER
  GTEST_SKIP() << "this build has no web build (emscripten was not found)";
#else
  TempDir dir;
  CopySampleIssue(dir.path());
  int snaps = 0;
  // The stream is a temporary that is closed at the end of this statement, so the script is
  // complete on disk before either reader starts.
  std::ofstream(dir.path() + "/tour.keys") << LongTour(40, snaps);
  const ProcessResult native = RunProcess({ORM_READER_BINARY, "--host=headless", "-C", dir.path(),
                                           "--keys-file=" + dir.path() + "/tour.keys",
                                           "--dump=" + dir.path() + "/native.jsonl"});
  const ProcessResult web = RunProcess({ORM_NODE, ORM_WEB_NODE_READER, "--host=headless", "-C", dir.path(),
                                        "--keys-file=" + dir.path() + "/tour.keys",
                                        "--dump=" + dir.path() + "/web.jsonl"});
  ASSERT_EQ(native.exit_code, 124) << native.err;
  EXPECT_EQ(web.exit_code, 124) << web.err;
  const std::vector<nlohmann::json> dump = ReadDump(dir.path() + "/native.jsonl");
  // One record for each snap and a last one for the end of the run: 10 items over 40 rounds would
  // make 401.
  ASSERT_EQ(dump.size(), static_cast<std::size_t>(snaps) + 1);
  EXPECT_EQ(dump.back()["reason"], "input exhausted");
  // Compared as a bool, so a failure does not print two long dumps.
  EXPECT_TRUE(FileText(dir.path() + "/native.jsonl") == FileText(dir.path() + "/web.jsonl"))
      << "the dumps differ";
  EXPECT_EQ(native.out, web.out);
#endif
}
}  // namespace
