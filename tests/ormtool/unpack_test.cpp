#include <gtest/gtest.h>

#include <sstream>

#include "authoring/character_faults.h"
#include "authoring/cp437_text.h"
#include "formats/data_file_format.h"
#include "ormtool/issue_fixture.h"
#include "ormtool/pack_command.h"
#include "ormtool/unpack_command.h"
#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
TEST(UnpackIssue9, PackGivesBackTheSameBytes) {
  TempDir dir;
  const std::string first = dir.path() + "/NEWS0009.ORM", again = dir.path() + "/AGAIN.ORM";
  const ProcessResult pack = RunProcess({ORM_TOOL_BINARY, "pack", ORM_SOURCE_DIR "/issue", "-o", first});
  ASSERT_EQ(pack.exit_code, 0) << pack.err;
  const ProcessResult unpack = RunProcess({ORM_TOOL_BINARY, "unpack", first, "-o", dir.path() + "/sources"});
  ASSERT_EQ(unpack.exit_code, 0) << unpack.err;
  EXPECT_EQ(unpack.err, "");
  EXPECT_NE(unpack.out.find("pack gives back the same"), std::string::npos) << unpack.out;
  const ProcessResult repack = RunProcess({ORM_TOOL_BINARY, "pack", dir.path() + "/sources", "-o", again});
  ASSERT_EQ(repack.exit_code, 0) << repack.err;
  const std::string original = dir.Read("NEWS0009.ORM");
  ASSERT_GT(original.size(), 80u);
  EXPECT_TRUE(original == dir.Read("AGAIN.ORM")) << "the repacked file differs";
}

TEST(UnpackTexts, KeepEveryByteTheReaderShows) {
  // Every byte but the line end, the zero the reader drops and the codes its
  // font draws as spinner dots (which pack refuses), through the sources and back.
  std::string all;
  for (int code = 1; code < 256; ++code) {
    if (code != 13 && !IsSpinnerCode(static_cast<unsigned>(code))) all += static_cast<char>(code);
  }
  IssueFixture fixture;
  fixture.sections[0].items[0].text =
      TextOf({"T", "S", "A", Cp437ToUtf8(all.substr(0, 60)), Cp437ToUtf8(all.substr(60, 60)),
              Cp437ToUtf8(all.substr(120, 60)), Cp437ToUtf8(all.substr(180, 60)), Cp437ToUtf8(all.substr(240))});
  fixture.Write();
  std::ostringstream out, errors;
  const std::string packed = fixture.dir.path() + "/A.ORM";
  ASSERT_EQ(RunPack(fixture.dir.path(), packed, errors), 0) << errors.str();
  ASSERT_EQ(RunUnpack(packed, fixture.dir.path() + "/back", false, out, errors), 0) << errors.str();
  EXPECT_EQ(errors.str(), "");
  EXPECT_NE(out.str().find("pack gives back the same"), std::string::npos) << out.str();
}

struct UnpackNote {
  const char* what;
  std::string file;  // the data file's bytes
  std::string note;
};

std::vector<CraftedSection> TwoSections(const std::string& first_text) {
  return {{"\\One", {{"First", first_text}}}, {"\\Two", {{"Second", CrLines({"T", "S", "A"})}}}};
}

TEST(UnpackNotes, SayWhyPackWouldNotGiveBackTheSameBytes) {
  const std::vector<UnpackNote> cases = {
      {"a header of its own", CraftDataFile(TwoSections(CrLines({"T", "S", "A"}))),
       "the 80 bytes before the index are not the ones pack writes"},
      {"no final line end", CraftDataFile(TwoSections("T\rS\rA\rlast")),
       "section 1, item 1: the article does not end with a line end; pack adds one"},
      {"a zero byte", CraftDataFile(TwoSections(std::string("T\rS\rA\rz\0z\r", 10))),
       "section 1, item 1: the article has zero bytes"},
      {"a section without its backslash", CraftDataFile({{"One", {{"First", "T\rS\rA\r"}}}, {"\\Two", {}}}),
       "section 1: the name does not begin with a backslash; pack adds one"},
  };
  for (const UnpackNote& c : cases) {
    TempDir dir;
    dir.Write("IN.ORM", c.file);
    std::ostringstream out, errors;
    EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path() + "/back", false, out, errors), 0) << c.what;
    EXPECT_NE(errors.str().find(c.note), std::string::npos) << c.what << ":\n" << errors.str();
    EXPECT_NE(errors.str().find("pack would not give back the same bytes"), std::string::npos)
        << c.what << ":\n" << errors.str();
    EXPECT_TRUE(dir.Exists("back/issue.toml")) << c.what;
  }
}

TEST(UnpackRefuses, ToWriteOverSourcesUnlessForced) {
  TempDir dir;
  std::string file = CraftDataFile(TwoSections(CrLines({"T", "S", "A"})));
  dir.Write("IN.ORM", file);
  dir.Write("issue.toml", "# mine\n");
  std::ostringstream out, errors;
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path(), false, out, errors), 1);
  EXPECT_NE(errors.str().find("issue.toml exists; give --force"), std::string::npos) << errors.str();
  EXPECT_EQ(dir.Read("issue.toml"), "# mine\n");
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path(), true, out, errors), 0);
  EXPECT_NE(dir.Read("issue.toml"), "# mine\n");
}

TEST(UnpackRefuses, AFileTooShortForAnIndex) {
  TempDir dir;
  dir.Write("IN.ORM", std::string(80, ' '));
  std::ostringstream out, errors;
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path() + "/back", false, out, errors), 1);
  EXPECT_NE(errors.str().find("too short to hold an index"), std::string::npos) << errors.str();
}

TEST(OrmtoolHelp, EveryCommandHasIt) {
  for (const char* command : {"pack", "unpack", "check"}) {
    const ProcessResult run = RunProcess({ORM_TOOL_BINARY, command, "--help"});
    EXPECT_EQ(run.exit_code, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage:")), std::string::npos) << command << ": " << run.out;
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
  }
}
}  // namespace
