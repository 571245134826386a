/*
 * Runs RunText in process on data files that CraftDataFile builds in a temporary folder, and
 * checks the status and the text that reaches the two streams. A table drives the parameterized
 * test through the layout of a readable issue; the plain tests take damaged and missing input, the
 * choice of destination and write failures. gtest lists the table's cases under
 * Cases/IssueTextCommand, so a filter of IssueTextCommand.* runs the plain tests alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ormtool/text_command.h"
#include "support/crafted_data_file.h"
#include "support/temp_dir.h"

namespace {
struct TextCase {
  const char* what;
  std::vector<CraftedSection> sections;
  std::string text;
};

// gtest finds this by argument-dependent lookup, so it must stay in TextCase's namespace; without
// it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class IssueTextCommand : public ::testing::TestWithParam<TextCase> {};

TEST_P(IssueTextCommand, WritesTheIssueInReadingOrder) {
  TempDir dir;
  dir.Write("NEWS0009.ORM", CraftDataFile(GetParam().sections));
  std::ostringstream out, errors;
  EXPECT_EQ(RunText(dir.File("NEWS0009.ORM"), "", out, errors), 0) << errors.str();
  EXPECT_EQ(out.str(), GetParam().text);
  EXPECT_EQ(errors.str(), "");
}

// The input is code page 437 and the output UTF-8: byte 0x81 becomes ü, and the underline of
// "First ü" has 7 dashes, one a character, not 8 for its bytes. Header values are trimmed on both
// sides, body lines at their end alone, so the title keeps its indent there. In the empty header
// the four blank lines after "Author:" are one separator and the three empty header lines
// repeated.
INSTANTIATE_TEST_SUITE_P(
    Cases, IssueTextCommand,
    ::testing::Values(
        TextCase{"an article, with its header lines once more in the body, and a section without items",
                 {{"\\One", {{"First \x81", "  Tit\x82le\r Subj\rAuth  \rbody  \r"}}}, {"\\Two", {}}},
                 "One\n===\n\nFirst ü\n-------\n\nTitle: Titéle\nSubject: Subj\nAuthor: Auth\n\n  Titéle\n"
                 " Subj\nAuth\nbody\n\nTwo\n===\n"},
        TextCase{"the subject \"Nothing\" and an empty header",
                 {{"\\One", {{"Hidden", "T\rNothing\rA\rbody\r"}, {"Bare", "\r\r\rx\r"}}}, {"\\Two", {}}},
                 "One\n===\n\nHidden\n------\n\nThe reader shows nothing for this entry.\n\nBare\n----\n\n"
                 "Title:\nSubject:\nAuthor:\n\n\n\n\nx\n\nTwo\n===\n"},
        TextCase{"the gallery: two pictures by name, and nothing for a third",
                 {{"\\1", {}}, {"\\2", {}}, {"\\3", {}}, {"\\4", {}},
                  {"\\Gallery", {{"Title picture", "T\rS\rA\r"}, {"Second", "T\rS\rA\r"}, {"Third", "T\rS\rA\r"}}}},
                 "1\n=\n\n2\n=\n\n3\n=\n\n4\n=\n\nGallery\n=======\n\nTitle picture\n-------------\n\n"
                 "Picture: Title picture\n\nSecond\n------\n\nPicture: The second picture\n\nThird\n-----\n\n"
                 "The reader shows nothing for this entry.\n"}));

TEST(IssueTextCommand, RefusesWhatTheMenuRefusesAndWhatIsNoFile) {
  TempDir dir;
  // One section makes an index that RunText refuses, which is why the readable files here carry a
  // second one, even if empty.
  dir.Write("one.orm", CraftDataFile({{"\\Only", {{"A", "T\rS\rA\r"}}}}));
  std::ostringstream out, errors;
  EXPECT_EQ(RunText(dir.File("one.orm"), "", out, errors), 1);
  EXPECT_EQ(errors.str(), "ormtool text: the data file's index is damaged, so the menu cannot be shown; "
                          "`ormtool check " + dir.File("one.orm") + "` says where.\n");
  EXPECT_EQ(out.str(), "");
  // Fresh streams, since the first run's message would otherwise stand before the text that
  // starts_with looks at.
  std::ostringstream out2, errors2;
  EXPECT_EQ(RunText(dir.File("missing.orm"), "", out2, errors2), 2);
  EXPECT_TRUE(errors2.str().starts_with("ormtool text: " + dir.File("missing.orm") + ": ")) << errors2.str();
}

TEST(IssueTextCommand, WritesToStandardOutputForADashAndSaysWhatCannotBeWritten) {
  TempDir dir;
  dir.Write("NEWS0009.ORM", CraftDataFile({{"\\One", {{"A", "T\rS\rA\r"}}}, {"\\Two", {}}}));
  std::filesystem::create_directory(dir.File("folder"));
  std::ostringstream out, errors;
  ASSERT_EQ(RunText(dir.File("NEWS0009.ORM"), "-", out, errors), 0) << errors.str();
  EXPECT_TRUE(out.str().starts_with("One\n===\n")) << out.str();
  std::ostringstream unused, folder_errors;
  EXPECT_EQ(RunText(dir.File("NEWS0009.ORM"), dir.File("folder"), unused, folder_errors), 2);
  EXPECT_EQ(folder_errors.str(), dir.File("folder") + ": is a folder; give a file name\n");
  std::ostringstream broken, broken_errors;
  // With badbit set beforehand, inserts into the stream fail; RunText has to notice and turn that
  // into status 2.
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(RunText(dir.File("NEWS0009.ORM"), "", broken, broken_errors), 2);
}

TEST(IssueTextCommand, WritesAFileWhole) {
  TempDir dir;
  dir.Write("NEWS0009.ORM", CraftDataFile({{"\\One", {{"A", "T\rS\rA\r"}}}, {"\\Two", {}}}));
  std::ostringstream out, errors;
  ASSERT_EQ(RunText(dir.File("NEWS0009.ORM"), dir.File("issue.txt"), out, errors), 0) << errors.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(dir.Read("issue.txt").starts_with("One\n===\n")) << dir.Read("issue.txt");
}
}  // namespace
