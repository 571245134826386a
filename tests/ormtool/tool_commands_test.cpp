// ormtool's screen and picture commands run as a person runs them: each
// conversion and its way back give the bytes they started from, and a
// missing input is named with status 1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// A macro rather than a constant because the literal pieces are joined at compile time: ART
// "logo.screen" is one string.
#define ART ORM_SOURCE_DIR "/src/program/resources/art/"

// Reads in binary mode so that line ends stay as they are. A file that cannot be opened comes back
// as an empty string, not as an error, so callers must rule out emptiness themselves.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct CommandCase {
  // Also the case's name in gtest, so it must be unique and hold letters, digits and underscores
  // alone.
  const char* what;
  std::vector<std::vector<std::string>> steps;  // ormtool's arguments, in the test's folder
  std::string same_a, same_b;                   // two files that end up the same
  std::size_t a_bytes;                          // the first one's size; 0: any
};

class ToolCommands : public testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommands, RoundTripTheirFiles) {
  TempDir dir;
  // Later steps read files that earlier ones wrote, so the order matters and the first failing
  // step ends the test.
  for (const std::vector<std::string>& step : GetParam().steps) {
    std::vector<std::string> command = {ORM_TOOL_BINARY};
    command.insert(command.end(), step.begin(), step.end());
    const ProcessResult run = RunProcess(command);
    ASSERT_EQ(run.exit_code, 0) << step.front() << ": " << run.err;
    EXPECT_EQ(run.err, "");
  }
  const std::string a = ReadBytes(GetParam().same_a), b = ReadBytes(GetParam().same_b);
  // Two missing files would both read as empty and compare equal; this keeps that from passing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  if (GetParam().a_bytes != 0) EXPECT_EQ(a.size(), GetParam().a_bytes);
}

// The first case compares with the art file itself. The second checks that uncrunch writes the
// same 80 x 25 x 2 = 4000 bytes as screen does straight from the art. The picture case compares
// two blocks, not two PNG files, because PNG can encode the same pixels in different bytes; its
// size is 768 + 64000 = 64768.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolCommands,
    testing::Values(CommandCase{"crunch_and_uncrunch",
                                {{"crunch", ART "logo.screen", "logo.crn"},
                                 {"uncrunch", "logo.crn", "logo.screen"}},
                                "logo.screen",
                                ART "logo.screen",
                                0},
                    CommandCase{"uncrunch_to_a_form_named_by_to",
                                {{"crunch", ART "logo.screen", "logo.crn"},
                                 {"uncrunch", "logo.crn", "logo.out", "--to", "dump"},
                                 {"screen", ART "logo.screen", "direct.bin", "--to", "dump"}},
                                "logo.out",
                                "direct.bin",
                                4000},
                    // A raw 80x25 dump: two bytes a cell.
                    CommandCase{
                        "screen_to_a_dump_and_back",
                        {{"screen", ART "article_frame.screen", "frame.bin", "--to", "dump"},
                         {"screen", "frame.bin", "frame.screen", "--from", "dump"},
                         {"screen", "frame.screen", "again.bin", "--to", "dump"}},
                        "frame.bin",
                        "again.bin",
                        4000},
                    // A picture block: the palette's 768 bytes, then 320x200 pixels.
                    CommandCase{"picture_to_a_block_and_back",
                                {{"picture", ART "title.png", "title.pic"},
                                 {"picture", "title.pic", "title.png"},
                                 {"picture", "title.png", "again.pic"}},
                                "title.pic",
                                "again.pic",
                                768 + 320 * 200}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.what); });

// Without arguments the tool must fail and keep its message on standard error, leaving standard
// output empty.
TEST(ToolCommands, NoneGivenIsRefused) {
  const ProcessResult run = RunProcess({ORM_TOOL_BINARY});
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.err.find("A subcommand is required"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(ToolCommands, NameAMissingInput) {
  TempDir dir;
  // Rows are subcommand, input, output; the loop below relies on that order to find the input's
  // name in the message and to look for a stray output.
  const std::vector<std::vector<std::string>> commands = {{"crunch", "absent.screen", "out.crunched"},
                                                          {"uncrunch", "absent.crunched", "out.screen"},
                                                          {"screen", "absent.screen", "out.bin"},
                                                          {"picture", "absent.png", "out.pic"}};
  for (const std::vector<std::string>& command : commands) {
    const ProcessResult run = RunProcess({ORM_TOOL_BINARY, command[0], command[1], command[2]});
    EXPECT_EQ(run.exit_code, 1) << command[0];
    EXPECT_NE(run.err.find(command[1] + ": cannot open: No such file or directory"), std::string::npos) << run.err;
    // A failed open must not leave an output file behind.
    EXPECT_FALSE(dir.Exists(command[2])) << command[0];
  }
}
}  // namespace
