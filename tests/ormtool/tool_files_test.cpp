// ormtool's inputs and outputs: special files are refused as inputs without
// a hang, written in place as outputs; every file-system error reads
// "PATH: what happened" with a non-zero status; unpack's output is bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "ormtool/unpack_command.h"
#include "support/as_other_user.h"
#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A tool that blocks, for example on opening a FIFO, is killed after 30 seconds, so the test fails
// instead of hanging. KILL cannot be caught or ignored.
ProcessResult RunTool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"/usr/bin/timeout", "-s", "KILL", "30", ORM_TOOL_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command);
}

TEST(ToolOutputs, ADeviceOrFifoIsWrittenInPlaceAndAFolderRefused) {
  TempDir dir;
  MakeFifo(dir.path() + "/out.fifo");
  // The reader has to be started first: opening a FIFO for writing normally waits until some
  // process has it open for reading.
  auto received = ReadFifoUntilClosed(dir.path() + "/out.fifo");
  const ProcessResult fifo = RunTool({"pack", ORM_SOURCE_DIR "/issue", "-o", dir.path() + "/out.fifo"});
  EXPECT_EQ(fifo.exit_code, 0) << fifo.err;
  // The 25 characters end with the space after "issue", so whatever follows is left open.
  EXPECT_EQ(received.get().substr(0, 25), "ormnews data file, issue ");
  EXPECT_EQ(EntryKind(dir.path() + "/out.fifo"), "fifo");

  fs::create_directory(dir.path() + "/folder");
  const ProcessResult folder = RunTool({"pack", ORM_SOURCE_DIR "/issue", "-o", dir.path() + "/folder"});
  EXPECT_EQ(folder.exit_code, 1);
  EXPECT_EQ(folder.err, dir.path() + "/folder: is a folder; give a file name\n");

  // The skip leaves the test here, so the checks that need no privilege have to stand above it.
  if (!MakeDevice(dir.path() + "/null", kMemoryMajor, kNullMinor)) GTEST_SKIP() << "making a device needs privilege";
  const ProcessResult device = RunTool({"pack", ORM_SOURCE_DIR "/issue", "-o", dir.path() + "/null"});
  EXPECT_EQ(device.exit_code, 0) << device.err;
  EXPECT_EQ(EntryKind(dir.path() + "/null"), "char");
  EXPECT_FALSE(fs::exists(dir.path() + "/null.part"));
}

TEST(ToolInputs, CheckAndUnpackRefuseWhatIsNotARegularFile) {
  TempDir dir;
  MakeFifo(dir.path() + "/fifo.orm");
  fs::create_directory(dir.path() + "/folder.orm");
  // The target is relative to the link's own folder, so the link points at itself and opening it
  // fails with ELOOP.
  fs::create_symlink("loop.orm", dir.path() + "/loop.orm");
  struct Case {
    const char* name;
    const char* message;
  };
  std::vector<Case> cases = {{"fifo.orm", "is a FIFO, not a regular file; it is not read"},
                             {"folder.orm", "is a folder, not a file"},
                             {"loop.orm", "cannot open: Too many levels of symbolic links"}};
  // Without the privilege to make a device this case is left out and the others still run. The
  // link shows that the kind is judged on what a link leads to.
  if (MakeDevice(dir.path() + "/zero", kMemoryMajor, kZeroMinor)) {
    fs::create_symlink(dir.path() + "/zero", dir.path() + "/zero.orm");
    cases.push_back({"zero.orm", "is a device, not a regular file; it is not read"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path() + "/" + c.name;
    // The two commands share the message but not the status: check gives 2, unpack 1.
    const ProcessResult check = RunTool({"check", path});
    EXPECT_EQ(check.exit_code, 2);
    EXPECT_EQ(check.err, "ormtool check: " + path + ": " + c.message + "\n");
    const ProcessResult unpack = RunTool({"unpack", path, "-o", dir.path() + "/back"});
    EXPECT_EQ(unpack.exit_code, 1);
    EXPECT_EQ(unpack.err, "ormtool unpack: " + path + ": " + c.message + "\n");
  }
}

TEST(ToolInputs, UnpackIntoAFolderItMayNotEnterSaysSo) {
  TempDir dir;
  CopySampleIssue(dir.path());
  fs::create_directory(dir.path() + "/locked");
  ASSERT_EQ(chmod((dir.path() + "/locked").c_str(), 0), 0);
  // The other user must be able to pass through the temporary folder and read the data file;
  // otherwise the run would fail there and not at the locked folder.
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(chmod((dir.path() + "/NEWS0009.ORM").c_str(), 0644), 0);
  const std::string data_file = dir.path() + "/NEWS0009.ORM", target = dir.path() + "/locked/sources";
  // Root is not held back by mode 0, so the tool has to run as another user.
  const int code = RunAsUnprivileged([&] {
    const ProcessResult run = RunTool({"unpack", data_file, "-o", target});
    const bool named = run.err.starts_with("ormtool unpack: " + target + "/issue.toml: cannot look: Permission denied");
    // 0 stands for the expected status and message. Otherwise 100 is added to the tool's status so
    // that a failure shows it: 101 is status 1 with a different message.
    return run.exit_code == 1 && named ? 0 : 100 + run.exit_code;
  });
  EXPECT_EQ(code, 0);
}

TEST(UnpackBounds, ItemsSharingAnArticleShareOneFile) {
  TempDir dir;
  const std::string article = CrLines({"T", "S", "A", "body"});
  std::vector<CraftedItem> items = {{"First", article}};
  // The offset of the first article: 80 bytes before the index, 1 more, 42 a section and 45 an
  // item. Ten items in the first section and one in the second give 80 + 1 + 84 + 495 = 660, so a
  // change in the counts must be made here too.
  const uint32_t article_at = 80 + 1 + 2 * 42 + 11 * 45;
  for (int k = 2; k <= 10; ++k) {
    // An empty text with a length and offset of its own makes the entry point at the first
    // article's bytes.
    items.push_back({"Same " + std::to_string(k), "", static_cast<uint16_t>(article.size()), article_at});
  }
  dir.Write("IN.ORM", CraftDataFile({{"\\One", items}, {"\\Two", {{"Other", CrLines({"T", "S", "A"})}}}}));
  std::ostringstream out, errors;
  ASSERT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path() + "/back", false, out, errors), 0) << errors.str();
  EXPECT_NE(out.str().find("with 2 sections and 2 articles"), std::string::npos) << out.str();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path() + "/back")) files += entry.is_regular_file();
  EXPECT_EQ(files, 3);  // issue.toml and one text a section
}

TEST(UnpackBounds, OutputPastItsBoundIsRefusedBeforeAnythingIsWritten) {
  TempDir dir;
  // 400 overlapping articles of 65535 bytes, each byte three in UTF-8: 78 MB of text.
  std::vector<CraftedItem> items = {{"Long", std::string(70000, '\xB0')}};
  const uint32_t article_at = 80 + 1 + 2 * 42 + 401 * 45;
  // Each offset is one byte further on, so no two items share an article and sharing cannot shrink
  // the output. The last one ends 399 + 65535 = 65934 bytes into the 70000, so it stays inside the
  // text. Together they come to 400 x 65535 x 3 = 78642000 bytes, past the 67108864 of 64 MiB.
  for (uint32_t k = 1; k < 400; ++k) items.push_back({"Item", "", 65535, article_at + k});
  // Set by hand because the text's 70000 bytes are more than a 16-bit length can hold.
  items[0].length = 65535;
  dir.Write("IN.ORM", CraftDataFile({{"\\One", items}, {"\\Two", {{"Other", CrLines({"T", "S", "A"})}}}}));
  std::ostringstream out, errors;
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path() + "/back", false, out, errors), 1);
  EXPECT_NE(errors.str().find(dir.path() + "/IN.ORM: its articles would unpack to "), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("more than the 64 MiB unpack writes; nothing was written"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() + "/back"));
}
}  // namespace

namespace {
// Every command's report on standard output that cannot be written ends
// with status 74 and one sentence, not a status that says all went well.
TEST(ToolOutputs, AWriteErrorOnStandardOutputIsStatus74) {
  TempDir dir;
  if (!MakeDevice(dir.path() + "/full", kMemoryMajor, kFullMinor)) GTEST_SKIP() << "making a device needs privilege";
  const std::string sample = ORM_SAMPLE_ISSUE;
  const std::vector<std::vector<std::string>> commands = {
      {"check", sample}, {"check", ORM_SOURCE_DIR "/issue"}, {"--help"},
      {"unpack", sample, "-o", dir.path() + "/sources"}};
  for (const auto& arguments : commands) {
    // The shell is there for the redirection; exec replaces it with the tool, so the status is the
    // tool's own. The single quotes keep paths with spaces whole but would break on a path that
    // holds a quote.
    std::string command = "exec '" ORM_TOOL_BINARY "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    const ProcessResult result = RunProcess({"/bin/sh", "-c", command + " > '" + dir.path() + "/full'"});
    EXPECT_EQ(result.exit_code, 74) << command << "\n" << result.err;
    EXPECT_NE(result.err.find("ormtool: cannot write standard output: No space left on device\n"), std::string::npos)
        << command << "\n" << result.err;
  }
}

TEST(ToolCommandLine, AMisspeltCommandNamesTheNearestAndAMissingFolderIsNamed) {
  TempDir dir;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  // A near miss gets a suggestion, while zzzzzz is close to no command and gets the pointer to
  // --help.
  const std::vector<Case> cases = {
      {{"pakc", "x"}, 109, "ormtool: there is no command \"pakc\"; did you mean \"pack\"?"},
      {{"chekc", "x"}, 109, "ormtool: there is no command \"chekc\"; did you mean \"check\"?"},
      {{"zzzzzz"}, 109, "ormtool: there is no command \"zzzzzz\" (ormtool --help lists them)"},
      {{"pack", ORM_SOURCE_DIR "/issue", "-o", dir.path() + "/missing/NEWS0010.ORM"}, 1,
       dir.path() + "/missing/NEWS0010.ORM: the folder " + dir.path() + "/missing does not exist; make it first\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = RunTool(c.arguments);
    EXPECT_EQ(result.exit_code, c.status) << c.arguments[0];
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists(dir.path() + "/missing"));
}
}  // namespace
