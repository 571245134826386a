// Every data file of the bad-file corpus (made at build time by
// tests/fixtures/bad_data_files/make_bad_data_files.py), and the entries
// that are not files at all, through the reader (plain and checked builds)
// walking the menu and every article, and through ormtool check and
// unpack: no crash, no hang, no sanitizer report, and a clear message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ormtool/check_command.h"
#include "ormtool/unpack_command.h"
#include "support/as_other_user.h"
#include "support/run_binary.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
// When the signal it sends is KILL, timeout ends with 128 + 9 and not with its usual 124.
constexpr int kKilledAfterTimeout = 128 + 9;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  // The list is read before any test runs, and this form of the iterator turns a missing folder
  // into an empty list instead of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(ORM_BAD_DATA_DIR, error)) names.push_back(entry.path().filename());
  // A folder is listed in no fixed order, so sorting keeps the order of the tests the same from
  // run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// Past the title picture, into every section and item, each article to its end, and out.
const std::string& WalkScript() {
  static const std::string script = [] {
    // The script comes to 500 keys: one Enter, seven rounds of ten times seven keys and a Right,
    // which is 497, and two Esc. It is built once and shared by all the tests.
    std::string keys = "--keys=Enter";
    for (int section = 1; section <= 7; ++section) {
      for (int item = 1; item <= 10; ++item) keys += " Enter End PgUp Esc Enter Esc Down";
      keys += " Right";
    }
    return keys + " Esc Esc";
  }();
  return script;
}

void ExpectTheReaderCopes(const std::string& binary, const std::string& directory) {
  SCOPED_TRACE(binary);
  const ProcessResult run =
      RunProcess({"/usr/bin/timeout", "-s", "KILL", "60", binary, "--host=headless", "-C", directory, WalkScript()});
  EXPECT_NE(run.exit_code, kKilledAfterTimeout) << "the reader hung";
  EXPECT_LT(run.exit_code, 128) << "the reader was ended by a signal\n" << run.err;
  EXPECT_NE(run.exit_code, 70) << run.err;
  // The output is searched as well as the status, because a sanitizer may report a fault and let
  // the program go on. The undefined-behaviour reports are known by the words runtime error and
  // need not name a sanitizer.
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;
  // 124 here is the reader's own status for a script that runs out before the reader is left, not
  // a timeout, which would show as 137. Any other status but 0 must come with a message.
  if (run.exit_code != 0 && run.exit_code != 124) {
    EXPECT_EQ(run.err.rfind("ormnews: ", 0), 0u) << "no message for status " << run.exit_code << "\n" << run.out;
  }
}

// Both commands run inside the test program, without a time limit, unlike the reader. Each keeps
// to its own statuses, 0 to 2 for check and 0 or 1 for unpack, and an unpack that fails must open
// its message with its own name.
void ExpectOrmtoolCopes(const std::string& path, const std::string& directory) {
  std::ostringstream out, errors;
  const int checked = RunCheck(path, out, errors);
  EXPECT_TRUE(checked >= 0 && checked <= 2) << checked;
  EXPECT_FALSE(out.str().empty() && errors.str().empty()) << "check said nothing";
  std::ostringstream unpack_out, unpack_errors;
  const int unpacked = RunUnpack(path, directory + "/unpacked", true, unpack_out, unpack_errors);
  EXPECT_TRUE(unpacked == 0 || unpacked == 1) << unpacked;
  if (unpacked != 0) {
    EXPECT_EQ(unpack_errors.str().rfind("ormtool unpack: ", 0), 0u) << unpack_errors.str();
  }
}

class BadDataFile : public ::testing::TestWithParam<std::string> {};

TEST_P(BadDataFile, IsReadWithoutACrashOrAHangAndWithAClearMessage) {
  TempDir dir;
  // The copy gets the name that the reader looks for in the folder given with -C, whatever the
  // corpus calls the file.
  fs::copy_file(std::string(ORM_BAD_DATA_DIR) + "/" + GetParam(), dir.path() + "/NEWS0009.ORM");
  ExpectTheReaderCopes(ORM_READER_BINARY, dir.path());
  ExpectTheReaderCopes(ORM_PLAIN_READER_BINARY, dir.path());
  ExpectOrmtoolCopes(dir.path() + "/NEWS0009.ORM", dir.path());
}

// GoogleTest wants test names that are unique and hold only letters, digits and underscores. The
// last four characters, the extension, are cut off and the rest is cleaned up, so corpus files
// must differ in more than extension or punctuation.
INSTANTIATE_TEST_SUITE_P(Corpus, BadDataFile, ::testing::ValuesIn(CorpusFiles()), [](const auto& info) {
  std::string name = info.param.substr(0, info.param.size() - 4);
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// What is not a data file at all: refused by name, at once.
TEST(BadDataEntry, FoldersFifosLinkLoopsAndUnreadableFilesAreRefused) {
  struct Case {
    const char* what;
    // Makes the entry at the path it is given, where nothing exists yet.
    std::function<void(const std::string&)> make;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
      {"a FIFO", [](const std::string& path) { MakeFifo(path); }},
      {"a link loop", [](const std::string& path) { fs::create_symlink("NEWS0009.ORM", path); }},
      {"an unreadable file", [](const std::string& path) {
         std::ofstream(path) << "x";
         chmod(path.c_str(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The programs run as another user, who must be able to enter this folder and to write in it.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.path() + "/NEWS0009.ORM", directory = dir.path();
    c.make(path);
    // File modes do not hold back root, who could read the unreadable file, so the three programs
    // run without privileges. Opening a FIFO that has no writer can block for good; the time limit
    // turns that into a failure.
    const UnprivilegedRun unprivileged = RunAsUnprivileged([&] {
      const ProcessResult run = RunProcess(
          {"/usr/bin/timeout", "-s", "KILL", "30", ORM_READER_BINARY, "--host=headless", "-C", directory, "--keys=Enter"});
      const ProcessResult check = RunProcess({"/usr/bin/timeout", "-s", "KILL", "30", ORM_TOOL_BINARY, "check", path});
      const ProcessResult unpack = RunProcess(
          {"/usr/bin/timeout", "-s", "KILL", "30", ORM_TOOL_BINARY, "unpack", path, "-o", directory + "/back"});
      const bool reader_ok = run.exit_code == 5 && run.err.starts_with("ormnews: NEWS0009.ORM in ");
      const bool check_ok = check.exit_code == 2 && check.err.starts_with("ormtool check: " + path + ": ");
      const bool unpack_ok = unpack.exit_code == 1 && unpack.err.starts_with("ormtool unpack: " + path + ": ");
      // One number carries the three results out, a bit for each program that did not refuse as it
      // should: 5 means the reader and unpack failed and check did well.
      return (reader_ok ? 0 : 1) | (check_ok ? 0 : 2) | (unpack_ok ? 0 : 4);
    });
    ORM_SKIP_IF_UNPRIVILEGED_CANNOT_RUN(unprivileged);
    EXPECT_EQ(unprivileged.status, 0) << "1: the reader, 2: check, 4: unpack did not refuse it clearly";
  }
}
}  // namespace
