/*
 * Checks unpack against pack: sources written by unpack and packed again must give the data file's
 * bytes, and where they would not, notes on the error stream say why while the status stays 0.
 * Some tests run the built binary, others call RunPack and RunUnpack in process. Input comes from
 * pack itself when it has to be a file pack could have written, and from CraftDataFile when it
 * must differ from that. The refusals expect status 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "authoring/character_faults.h"
#include "authoring/cp437_text.h"
#include "formats/data_file_format.h"
#include "formats/spinner_glyphs.h"
#include "ormtool/issue_fixture.h"
#include "ormtool/pack_command.h"
#include "ormtool/unpack_command.h"
#include "support/crafted_data_file.h"
#include "support/run_binary.h"
#include "support/special_files.h"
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
  // Packs for real and compares the files, so the test does not rest on unpack's own statement
  // that the bytes would be the same.
  const ProcessResult repack = RunProcess({ORM_TOOL_BINARY, "pack", dir.path() + "/sources", "-o", again});
  ASSERT_EQ(repack.exit_code, 0) << repack.err;
  const std::string original = dir.Read("NEWS0009.ORM");
  // More than the 80 header bytes, so the comparison cannot pass on two files that hold no index
  // or read as empty.
  ASSERT_GT(original.size(), 80u);
  // EXPECT_TRUE on a plain comparison keeps gtest from printing two binary files, as EXPECT_EQ
  // would on a difference.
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
  // The codes are spread over five lines, four of 60 and the rest. substr throws when its start
  // lies past the end, so the string must hold at least 240 bytes: 254 codes remain without 0 and
  // 13, which leaves room for at most 14 spinner codes.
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

// The second section holds a plain article that ends properly, so the notes a test looks for come
// from what it puts in the first.
std::vector<CraftedSection> TwoSections(const std::string& first_text) {
  return {{"\\One", {{"First", first_text}}}, {"\\Two", {{"Second", CrLines({"T", "S", "A"})}}}};
}

TEST(UnpackNotes, SayWhyPackWouldNotGiveBackTheSameBytes) {
  // Crafted files come with a header that is not pack's, and that alone is the first case. The
  // zero byte case gives its length, 10, because a string made from the bare literal would end at
  // the zero, after 7 characters.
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
    // Differences are notes, not errors: the status is 0 and the sources are written. The notes
    // are searched for rather than compared whole, since one file can draw several.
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
  // The target is the folder that already holds issue.toml. The refusal must leave that text as it
  // was; the same call with the third argument true, which is force, replaces it.
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path(), false, out, errors), 1);
  EXPECT_NE(errors.str().find("issue.toml exists; give --force"), std::string::npos) << errors.str();
  EXPECT_EQ(dir.Read("issue.toml"), "# mine\n");
  EXPECT_EQ(RunUnpack(dir.path() + "/IN.ORM", dir.path(), true, out, errors), 0);
  EXPECT_NE(dir.Read("issue.toml"), "# mine\n");
}

TEST(UnpackRefuses, AFileTooShortForAnIndex) {
  TempDir dir;
  // Exactly the 80 bytes that stand before the index, so nothing is left for the index itself.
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

namespace {
// The fixture's issue packed into IN.ORM in its folder.
std::string PackedFixture(IssueFixture& fixture, const std::string& toml = "") {
  fixture.Write(toml);
  std::ostringstream errors;
  const std::string packed = fixture.dir.path() + "/IN.ORM";
  // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not compile in
  // a function that returns a string.
  EXPECT_EQ(RunPack(fixture.dir.path(), packed, errors), 0) << errors.str();
  return packed;
}

TEST(UnpackIssueNumber, OfFourDigitsComesBack) {
  IssueFixture fixture;
  const std::string packed = PackedFixture(
      fixture,
      "[issue]\nnumber = 1234\n[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\n"
      "file = \"one/first.txt\"\n[[section]]\nname = \"Two\"\n[[section.item]]\nname = \"Second\"\n"
      "file = \"two/second.txt\"\n");
  std::ostringstream out, errors;
  ASSERT_EQ(RunUnpack(packed, fixture.dir.path() + "/back", false, out, errors), 0) << errors.str();
  EXPECT_EQ(errors.str(), "");
  EXPECT_NE(out.str().find("pack gives back the same"), std::string::npos) << out.str();
  // The line ends around the text pin it to whole lines, so number = 12345 would not match.
  EXPECT_NE(fixture.dir.Read("back/issue.toml").find("\n[issue]\nnumber = 1234\n"),
            std::string::npos);
}

TEST(UnpackNotes, AHeaderChangedAfterItsTextAndAFileCutShort) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> change;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"the header's last byte",
       [](std::string file) {
         // Index 79 is the last of the 80 header bytes. Flipping one bit is sure to change it
         // whatever it holds, and the index behind it stays intact. The note counts from 0 as
         // well, hence its byte 79.
         file[79] ^= 1;
         return file;
       },
       {"the 80 bytes before the index are not the ones pack writes; pack writes its own (issue 9)",
        "pack would not give back the same bytes: they differ from byte 79, in the header"}},
      {"the last byte cut",
       [](std::string file) {
         // The lost byte is the last article's line end, so that item's length now reaches one
         // past the end of the file: one change, two notes.
         file.pop_back();
         return file;
       },
       {"section 2, item 1: the article runs past the end of the file",
        "section 2, item 1: the article does not end with a line end; pack adds one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IssueFixture fixture;
    const std::string packed = PackedFixture(fixture);
    const std::string original = fixture.dir.Read("IN.ORM");
    const std::string changed = c.change(original);
    // Written over the packed file, because packed still names this path.
    fixture.dir.Write("IN.ORM", changed);
    std::ostringstream out, errors;
    ASSERT_EQ(RunUnpack(packed, fixture.dir.path() + "/back", false, out, errors), 0)
        << errors.str();
    for (const std::string& note : c.notes) {
      EXPECT_NE(errors.str().find("ormtool unpack: " + note), std::string::npos) << note << "\n"
                                                                                 << errors.str();
    }
    // True for the cut file alone. pack puts the missing line end back, so it would write the
    // original size, one byte more than the file has.
    if (changed.size() < original.size()) {
      EXPECT_NE(errors.str().find("; pack writes " + std::to_string(original.size()) +
                                  " bytes, the file has " + std::to_string(changed.size()) + "\n"),
                std::string::npos)
          << errors.str();
    }
  }
}

TEST(UnpackRefuses, WhereItCannotWriteTheSources) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> setup;
    std::string directory;  // relative to the test's folder
    std::string error;      // {} is the test's folder
  };
  const std::vector<Case> cases = {
      {"a folder under a file", [](const TempDir& dir) { dir.Write("file", "x"); }, "file/back",
       "ormtool unpack: {}/file/back: cannot make the folder: Not a directory"},
      {"a link that loops",
       [](const TempDir& dir) {
         // The link's target is its own name in the same folder, so it cannot be resolved and the
         // look for issue.toml inside it fails.
         std::filesystem::create_directory_symlink("loop", dir.File("loop"));
       },
       "loop",
       "ormtool unpack: {}/loop/issue.toml: cannot look: Too many levels of symbolic links"},
      {"a file where a section's folder goes",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.File("back"));
         dir.Write("back/one", "x");
       },
       "back", "ormtool unpack: {}/back/one: cannot make the folder: Not a directory"},
      {"a folder where a text goes",
       [](const TempDir& dir) {
         std::filesystem::create_directories(dir.File("back/one/first.txt"));
       },
       "back", "{}/back/one/first.txt: is a folder; give a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IssueFixture fixture;
    const std::string packed = PackedFixture(fixture);
    // A second folder for the target, so what setup puts there cannot collide with the fixture's
    // sources and data file.
    TempDir dir;
    c.setup(dir);
    std::ostringstream out, errors;
    EXPECT_EQ(RunUnpack(packed, dir.File(c.directory), false, out, errors), 1);
    std::string error = c.error;
    // Fills in the first {}. A case whose error lacks it would make replace throw, as find would
    // return npos.
    error.replace(error.find("{}"), 2, dir.path());
    EXPECT_EQ(errors.str(), error + "\n");
    // A failed unpack must leave no issue.toml, even when the trouble lies at a section's text: a
    // leftover one would make the next run ask for --force.
    EXPECT_EQ(EntryKind(dir.File(c.directory + "/issue.toml")), "none");
  }
}
}  // namespace
