/*
 * Runs the crunch, uncrunch and convert commands on real files in a temporary folder and checks
 * their exit status, their error text and the files they write. Most tests paint a small sample
 * image, store it in the source form and compare the result with what the format functions give
 * for the same image. A separate test feeds a hand-made dump straight to the dump reader, and a
 * table of failing inputs checks that each message names the file at fault.
 */
#include "ormtool/crunch_commands.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>
#include <vector>

#include "formats/cruncher.h"
#include "formats/file_bytes.h"
#include "formats/screen_dump.h"
#include "formats/screen_source.h"
#include "support/temp_dir.h"
#include "screen_test_images.h"

namespace {

using formats::ScreenImage;

// Mixes the cases a conversion could lose: a full row, two short ones, rows with nothing written,
// and a blinking attribute.
ScreenImage Sample() {
  ScreenImage image;
  PutCells(image, 1, 1, "Orm", formats::MakeAttribute(10, 0));
  PutRepeated(image, 1, 2, 80, 219, formats::MakeAttribute(10, 2));
  PutCells(image, 1, 3, "tail", formats::MakeAttribute(12, 2, true));
  return image;
}

// The commands of one test all write to the same error stream, so an empty stream at the end means
// that none of them complained.
class CrunchCommands : public testing::Test {
 protected:
  TempDir dir;
  std::ostringstream errors;

  std::string WriteSource(const std::string& name, const ScreenImage& image) {
    formats::WriteFileText(dir.File(name), formats::FormatScreenSource(image));
    return dir.File(name);
  }
};

TEST_F(CrunchCommands, SourceToCrunchedAndBack) {
  const std::string source = WriteSource("logo.screen", Sample());
  ASSERT_EQ(RunCrunch(source, dir.File("logo.crunched"), {}, errors), 0) << errors.str();
  EXPECT_EQ(formats::ReadFileBytes(dir.File("logo.crunched")), formats::CrunchScreen(Sample()));
  ASSERT_EQ(RunUncrunch(dir.File("logo.crunched"), dir.File("back.screen"), {}, errors), 0)
      << errors.str();
  // The texts can be compared directly because the first was written by FormatScreenSource; the
  // way back must give that very form, not just an equal image.
  EXPECT_EQ(formats::ReadFileText(dir.File("back.screen")), formats::ReadFileText(source));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(CrunchCommands, UncrunchWithoutAKnownExtensionWritesTheSourceForm) {
  formats::WriteFileBytes(dir.File("frame.crunched"), formats::CrunchScreen(Sample()));
  ASSERT_EQ(RunUncrunch(dir.File("frame.crunched"), dir.File("frame.txt"), {}, errors), 0);
  EXPECT_EQ(formats::ParseScreenSource(formats::ReadFileText(dir.File("frame.txt"))), Sample());
}

// A dump has a character and an attribute for every cell, 80 * 25 * 2 = 4000 bytes, and no mark
// for unwritten ones. The way back therefore depends on an option.
TEST_F(CrunchCommands, DumpsKeepUnwrittenCellsOnlyWhenAsked) {
  const std::string source = WriteSource("s.screen", Sample());
  ASSERT_EQ(RunScreenConvert(source, dir.File("s.bin"), {}, errors), 0) << errors.str();
  const std::vector<uint8_t> dump = formats::ReadFileBytes(dir.File("s.bin"));
  ASSERT_EQ(dump.size(), 4000u);
  EXPECT_EQ(dump[0], 'O');
  EXPECT_EQ(dump[1], 0x0A);
  // Byte 6 is the character of the fourth cell, the first one after "Orm"; being unwritten, it is
  // stored as 0.
  EXPECT_EQ(dump[6], 0);

  ASSERT_EQ(RunScreenConvert(dir.File("s.bin"), dir.File("full.screen"), {}, errors), 0);
  const ScreenImage full = formats::ParseScreenSource(formats::ReadFileText(dir.File("full.screen")));
  // The sample leaves the last cell unwritten, but without the option every cell of a dump, this
  // one included, reads as written.
  EXPECT_TRUE(full.Cells[formats::CellIndex(80, 25)].Written);

  ScreenConversionOptions options;
  options.TrailingNulsUnwritten = true;
  ASSERT_EQ(RunScreenConvert(dir.File("s.bin"), dir.File("back.screen"), options, errors), 0);
  EXPECT_EQ(formats::ParseScreenSource(formats::ReadFileText(dir.File("back.screen"))), Sample());
}

// Only character 0 in attribute 0 at a row's end reads as unwritten: a
// character 0 in a colour, or a coloured cell after it, is written.
TEST(ScreenFromDump, OnlyBareTrailingNulsAreUnwritten) {
  std::vector<uint8_t> dump(formats::kTextBytes, 0);
  // Cells take two bytes, character first: column 3 of row 3 is cell 162, so its bytes are 324 and
  // 325.
  const auto put = [&](int column, int row, uint8_t character, uint8_t attribute) {
    dump[formats::CellIndex(column, row) * 2] = character;
    dump[formats::CellIndex(column, row) * 2 + 1] = attribute;
  };
  put(1, 1, 'a', 0x07);
  put(80, 2, 0, 0x10);  // a blue cell at the row's end
  put(3, 3, 0, 0x07);
  put(4, 3, 'b', 0x00);  // black on black, yet a character
  const ScreenImage image = formats::ScreenFromDump(dump, {.TrailingNulsUnwritten = true});
  const auto written = [&](int column, int row) { return image.Cells[formats::CellIndex(column, row)].Written; };
  EXPECT_TRUE(written(1, 1));
  EXPECT_FALSE(written(2, 1));
  EXPECT_TRUE(written(80, 2));
  EXPECT_TRUE(written(1, 2)) << "a written cell at the end keeps those before it";
  EXPECT_TRUE(written(3, 3));
  EXPECT_TRUE(written(4, 3));
  EXPECT_FALSE(written(5, 3));
  EXPECT_FALSE(written(1, 4));
  // The same empty row reads as written when the option is left at its default.
  EXPECT_TRUE(formats::ScreenFromDump(dump).Cells[formats::CellIndex(1, 4)].Written);
}

// Neither a.txt nor a.out tells its form by extension, so the conversion works only through the
// two named forms.
TEST_F(CrunchCommands, FormsCanBeNamedInsteadOfTold) {
  const std::string source = WriteSource("a.txt", Sample());
  ScreenConversionOptions options;
  options.InputForm = ScreenFormNamed("screen");
  options.OutputForm = ScreenFormNamed("dump");
  ASSERT_EQ(RunScreenConvert(source, dir.File("a.out"), options, errors), 0) << errors.str();
  EXPECT_EQ(formats::ReadFileBytes(dir.File("a.out")).size(), 4000u);
  EXPECT_FALSE(ScreenFormNamed("picture").has_value());
}

// Name also becomes the end of the test's name, where GoogleTest takes only letters, digits and
// underscores. Says need only be a part of the message, as the folder in front changes from run to
// run.
struct FailureCase {
  const char* Name;
  const char* InputName;
  const char* InputText;
  const char* OutputName;
  const char* Says;
  // GoogleTest finds this function by its argument type and shows the case by name instead of as
  // raw bytes.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CrunchCommandFailures : public CrunchCommands,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(CrunchCommandFailures, NameTheFileAndFail) {
  const FailureCase& failure = GetParam();
  formats::WriteFileText(dir.File(failure.InputName), failure.InputText);
  ScreenConversionOptions options;
  EXPECT_EQ(RunScreenConvert(dir.File(failure.InputName), dir.File(failure.OutputName), options,
                             errors),
            1);
  const std::string said = errors.str();
  EXPECT_NE(said.find(failure.Says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CrunchCommandFailures,
    testing::Values(
        FailureCase{"BadSourceNamesFileAndLine", "bad.screen", "ormscreen 1\nchars\nshort|\n",
                    "out.crunched", "bad.screen: line 3:"},
        FailureCase{"ShortDumpNamesFile", "short.bin", "xyz", "out.screen",
                    "short.bin: a screen dump is 4000 bytes, this is 3"},
        FailureCase{"UnknownInputForm", "what.xyz", "", "out.screen", "what.xyz: cannot tell"},
        FailureCase{"UnknownOutputForm", "in.crunched", "", "out.xyz", "out.xyz: cannot tell"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(CrunchCommands, MissingInputNamesTheFile) {
  EXPECT_EQ(RunCrunch(dir.File("none.screen"), dir.File("x.crunched"), {}, errors), 1);
  EXPECT_NE(errors.str().find("none.screen: cannot open"), std::string::npos) << errors.str();
}

}  // namespace
