// Every refusal of pack, each with its message naming the file and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "ormtool/issue_fixture.h"
#include "ormtool/pack_command.h"
#include "support/special_files.h"

namespace {
// Feeds pack one refused issue per case and checks for status 1, the expected message and no
// output file. A case can act at two points: `change` edits the fixture in memory, and
// `after_write` alters the files on disk, for states such as a missing text, a FIFO or a link. The
// expected message is a function because line numbers in issue.toml are looked up in the fixture
// after the write. Separate tests cover a device that needs privilege to make, a text that grows
// too long by wrapping, and sources right at the limits, which have to pack.
struct Refusal {
  const char* what;
  // Runs before the write; left empty where the toml or a later change on disk makes the fault.
  std::function<void(IssueFixture&)> change;
  // The message, given the fixture's issue.toml lines once it is written.
  std::function<std::string(const IssueFixture&)> message;
  // Cases are initialised by position, so one that needs the last member passes "" here, which
  // keeps the generated file.
  std::string toml;  // replaces the generated issue.toml when not empty
  // Runs between the write and the call of pack, so whatever it removes or replaces is what pack
  // finds.
  std::function<void(IssueFixture&)> after_write;
};

// Lets GoogleTest print a failing case by its title instead of as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

// Adds the line feed itself, so `line` comes without one and the result can be joined straight
// onto the output of TextOf.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int n = 0; n < count; ++n) text += line + "\n";
  return text;
}

// Usable after the write, when the fixture knows its lines. The name has to be spelt as the
// fixture holds it; at() throws for one that is not there.
std::string At(const IssueFixture& f, const std::string& name) {
  return "issue.toml:" + std::to_string(f.toml_lines.at(name));
}

FixtureItem& First(IssueFixture& f) { return f.sections[0].items[0]; }

// Makes sections with one item each, named S1x, S2x and so on. A larger name_chars widens the
// names on the menu bar without adding items.
std::vector<FixtureSection> ManySections(int count, int name_chars = 3) {
  std::vector<FixtureSection> sections;
  for (int s = 1; s <= count; ++s) {
    std::string name = "S" + std::to_string(s);
    // Pads with x or cuts to the wanted length: "S7" becomes "S7x" for 3 and "S7xxxxxxxx" for 10.
    // A length under 2 would cut off the digit and make all names alike.
    name.resize(static_cast<std::size_t>(name_chars), 'x');
    sections.push_back({name, {{"Item " + std::to_string(s), "s" + std::to_string(s) + ".txt", PlainArticle("T")}}});
  }
  return sections;
}

// A case looks for its own message and allows others beside it, since some of these sources break
// several limits at once.
const std::vector<Refusal>& Refusals() {
  static const std::vector<Refusal> cases = {
      {"toml syntax",
       {},
       [](const auto&) { return std::string("issue.toml:2:"); },
       "[issue]\nnumber = = 9\n"},
      {"issue number past 32 bits",
       {},
       [](const auto&) {
         // The number is 2^32 + 9. Cut down to 32 bits it would become 9, a valid issue number, so
         // the range has to be checked on the full value.
         return std::string("issue.toml:2: [issue] number must be a whole number from 1 to 9999");
       },
       "[issue]\nnumber = 4294967305\n"},
      {"issue number -1",
       {},
       [](const auto&) {
         return std::string("issue.toml:2: [issue] number must be a whole number from 1 to 9999");
       },
       "[issue]\nnumber = -1\n"},
      {"issue number of five digits",
       {},
       [](const auto&) {
         return std::string("issue.toml:2: [issue] number must be a whole number from 1 to 9999");
       },
       "[issue]\nnumber = 12345\n"},
      {"issue number as a text",
       {},
       [](const auto&) {
         // A quoted "9" is a TOML string and is not converted.
         return std::string("issue.toml:2: [issue] number must be a whole number from 1 to 9999");
       },
       "[issue]\nnumber = \"9\"\n"},
      {"issue number as a float",
       {},
       [](const auto&) {
         // 9.0 has a whole value but is a TOML float, and the type decides.
         return std::string("issue.toml:2: [issue] number must be a whole number from 1 to 9999");
       },
       "[issue]\nnumber = 9.0\n"},
      {"no issue.toml",
       {},
       [](const auto&) { return std::string("issue.toml: cannot be read: "); },
       "",
       [](auto& f) { std::remove((f.dir.path() + "/issue.toml").c_str()); }},
      {"no sections",
       {},
       [](const auto&) { return std::string("issue.toml:1: has no [[section]] tables"); },
       "[issue]\nnumber = 9\n"},
      {"section without a name",
       {},
       [](const auto&) { return std::string("issue.toml:1: section needs a name"); },
       "[[section]]\n[[section.item]]\nname = \"A\"\nfile = \"a.txt\"\n"},
      {"sections that are no tables",
       {},
       [](const auto&) {
         // The key exists, so this is not the message for a missing [[section]]. Entries that are
         // not tables are left out of the count, which gives 0 for the two numbers.
         return std::string("issue.toml:1: the issue has 0 section(s); the menu takes 2 to 7");
       },
       "section = [1, 2]\n"},
      {"items that are no tables",
       {},
       [](const auto&) {
         // The section itself still counts as one although its item is a plain string, so the
         // refusal looked for is the one about the number of sections.
         return std::string("issue.toml:1: the issue has 1 section(s); the menu takes 2 to 7");
       },
       "[[section]]\nname = \"One\"\nitem = [\"one/first.txt\"]\n"},
      {"gallery that is not true or false",
       {},
       [](const auto&) { return std::string("issue.toml:3: gallery is true or false"); },
       "[[section]]\nname = \"One\"\ngallery = \"yes\"\n[[section.item]]\nname = \"A\"\nfile = "
       "\"one/first.txt\"\n"},
      {"item without a name",
       {},
       [](const auto&) { return std::string("issue.toml:3: item needs a name = \"...\""); },
       "[[section]]\nname = \"One\"\n[[section.item]]\nfile = \"one/first.txt\"\n"},
      {"item without a file",
       {},
       [](const auto&) { return std::string("issue.toml:3: item needs a file"); },
       "[[section]]\nname = \"One\"\n[[section.item]]\nname = \"A\"\n"},
      {"name outside code page 437", [](auto& f) { f.sections[1].name = "Tw\u20AC"; },
       [](const auto& f) {
         return At(f, "Tw\u20AC") + ": the section name, column 3: '\u20AC' U+20AC EURO SIGN: a character without a "
                                   "code page 437 form";
       }},
      {"unreadable text",
       {},
       [](const auto& f) {
         // Two paths appear: first the one from issue.toml, then the full path with the system's
         // reason for the failed open.
         return At(f, "First") + ": the item's file one/first.txt cannot be read: " + f.dir.path() +
                "/one/first.txt: cannot open: No such file or directory";
       },
       "",
       [](auto& f) { std::remove((f.dir.path() + "/one/first.txt").c_str()); }},
      {"text of more than 1 MiB",
       [](auto& f) { First(f).text = PlainArticle("T") + std::string(1 << 20, 'x'); },
       [](const auto& f) {
         // The 1 << 20 letters alone are exactly 1048576 bytes, the limit; the article in front of
         // them takes the file past it.
         return At(f, "First") + ": the item's file one/first.txt cannot be read: " + f.dir.path() +
                "/one/first.txt: is larger than 1048576 bytes, more than it can hold";
       }},
      {"text that is a FIFO",
       {},
       [](const auto& f) {
         // A plain open of a FIFO for reading waits until something opens it for writing. Nothing
         // does here, so pack has to look at the kind of file first or this case would hang.
         return At(f, "First") + ": the item's file one/first.txt cannot be read: " + f.dir.path() +
                "/one/first.txt: is a FIFO, not a regular file; it is not read";
       },
       "",
       [](auto& f) {
         // The fixture has just written a regular file here, and a FIFO cannot be made at a path
         // that is taken.
         std::remove((f.dir.path() + "/one/first.txt").c_str());
         MakeFifo(f.dir.path() + "/one/first.txt");
       }},
      {"text outside the folder", [](auto& f) { First(f).file = "../secret.txt"; },
       [](const auto& f) {
         return At(f, "First") + ": the item's file ../secret.txt climbs out with \"..\"; name a file inside the "
                                 "issue's folder";
       }},
      {"text at an absolute path", [](auto& f) { First(f).file = "/etc/hostname"; },
       [](const auto& f) {
         return At(f, "First") + ": the item's file /etc/hostname is an absolute path; name a file inside the "
                                 "issue's folder";
       }},
      {"text through a link out of the folder",
       {},
       [](const auto& f) {
         // The name in issue.toml looks harmless, so checking its spelling is not enough; the link
         // has to be followed to see where it ends.
         return At(f, "First") + ": the item's file one/first.txt is a link to a file outside the issue's folder";
       },
       "",
       [](auto& f) {
         // create_symlink throws if the path exists, so the written text has to go first.
         std::remove((f.dir.path() + "/one/first.txt").c_str());
         std::filesystem::create_symlink(ORM_SOURCE_DIR "/issue/editorial/welcome.txt", f.dir.path() + "/one/first.txt");
       }},
      {"tab",
       [](auto& f) {
         First(f).text = TextOf({"T", "S", "A", "a\tb"});
       },
       [](const auto&) { return std::string("one/first.txt:4:2: a tab; use spaces"); }},
      {"character outside code page 437",
       [](auto& f) {
         First(f).text = TextOf({"T", "S", "A", "ab\u20AC"});
       },
       [](const auto&) {
         return std::string(
             "one/first.txt:4:3: '\u20AC' U+20AC EURO SIGN: a character without a code page 437 "
             "form");
       }},
      {"zero byte",
       [](auto& f) {
         // The length 3 is needed: without it the string would end at the zero byte and hold just
         // "a".
         First(f).text = TextOf({"T", "S", "A", std::string("a\0b", 3)});
       },
       [](const auto&) {
         // The zero byte is named by its code alone, without the quoted character other messages
         // show.
         return std::string("one/first.txt:4:2: U+0000: a character without a code page 437 form");
       }},
      {"malformed UTF-8",
       [](auto& f) {
         // C3 opens a sequence of two bytes, but the line feed follows in place of the second.
         First(f).text = TextOf({"T", "S", "A", "a\xC3"});
       },
       [](const auto&) {
         return std::string(
             "one/first.txt:4:2: bytes that are not UTF-8 (a malformed or overlong sequence)");
       }},
      {"overlong UTF-8",
       [](auto& f) {
         // C0 AF spells "/" (U+002F) in two bytes where one is enough. UTF-8 forbids such longer
         // forms, so it must not be read as a slash.
         First(f).text = TextOf({"T", "S", "A", "a\xC0\xAF"});
       },
       [](const auto&) {
         return std::string(
             "one/first.txt:4:2: bytes that are not UTF-8 (a malformed or overlong sequence)");
       }},
      {"no author line",
       [](auto& f) {
         First(f).text = TextOf({"T", "S"});
       },
       [](const auto&) { return std::string("one/first.txt:3: the author line is missing"); }},
      {"751 lines",
       [](auto& f) {
         // Three header lines and 748 body lines make 751, one too many; the header counts towards
         // the limit.
         First(f).text = TextOf({"T", "S", "A"}) + Lines(748, "x");
       },
       [](const auto&) {
         return std::string("one/first.txt:751: the reader shows at most 750 lines; this text has 751");
       }},
      {"line of 64 characters",
       [](auto& f) {
         First(f).text = TextOf({"T", "S", "A", std::string(64, 'x')});
       },
       [](const auto&) {
         return std::string("one/first.txt:4: is 64 characters long; the reader shows 63 of a line");
       }},
      {"title of 39 characters",
       [](auto& f) {
         First(f).text = TextOf({std::string(39, 'T'), "S", "A"});
       },
       [](const auto&) {
         return std::string("one/first.txt:1: the title is 39 characters long; the header shows 38");
       }},
      {"author of 39 characters after its spaces",
       [](auto& f) {
         // The line is 41 characters long, but the two leading spaces are not counted, so the
         // message says 39.
         First(f).text = TextOf({"T", "S", "  " + std::string(39, 'A')});
       },
       [](const auto&) {
         return std::string("one/first.txt:3: the author is 39 characters long; the header shows 38");
       }},
      {"character that ends a line",
       [](auto& f) {
         First(f).text = TextOf({"T", "S", "A", "ab\u266A"});
       },
       [](const auto&) {
         // Code 13 is the carriage return. The note has a code page 437 form, yet its byte would
         // end the line for the reader.
         return std::string("one/first.txt:4:3: the character \u266A is code 13");
       }},
      {"more than 32767 bytes",
       [](auto& f) {
         First(f).text = TextOf({"T", "S", "A"}) + Lines(600, std::string(60, 'x'));
       },
       [](const auto&) {
         return std::string("one/first.txt:541: the article passes 32767 bytes here, the most an article holds; "
                            "it has 36606");
       }},
      {"one section", [](auto& f) { f.sections.pop_back(); },
       [](const auto& f) {
         // Taking away the second section leaves "One", and the message points at its line.
         return At(f, "One") + ": the issue has 1 section(s); the menu takes 2 to 7";
       }},
      {"eight sections", [](auto& f) { f.sections = ManySections(8); },
       [](const auto& f) { return At(f, "S8x") + ": this is section 8; the menu takes 2 to 7"; }},
      {"empty section name", [](auto& f) { f.sections[1].name = ""; },
       [](const auto& f) { return At(f, "") + ": the section has an empty name"; }},
      {"section name of 30 characters", [](auto& f) { f.sections[1].name = std::string(30, 'N'); },
       [](const auto& f) {
         return At(f, std::string(30, 'N')) + ": the section name \"" + std::string(30, 'N') +
                "\" is 30 characters long; the menu bar shows 29";
       }},
      {"section name with a backslash", [](auto& f) { f.sections[1].name = "\\\\Two"; },
       [](const auto& f) {
         // The C++ literal holds two backslashes, which a TOML string reads as one. The lookup
         // therefore uses the fixture's two, while the message shows one.
         return At(f, "\\\\Two") + ": the section name \"\\Two\" begins with a backslash";
       }},
      {"eleven items",
       [](auto& f) {
         // Ten items join the one already there. The eleventh is the first past the limit, and its
         // line is the one named.
         for (int k = 2; k <= 11; ++k) {
           f.sections[0].items.push_back({"Item " + std::to_string(k), "i" + std::to_string(k) + ".txt", PlainArticle("T")});
         }
       },
       [](const auto& f) {
         return At(f, "Item 11") + ": this is item 11 of section \"One\"; a list holds at most 10";
       }},
      {"empty item name", [](auto& f) { First(f).name = ""; },
       [](const auto& f) { return At(f, "") + ": the item of one/first.txt has an empty name"; }},
      {"item name of 31 characters", [](auto& f) { First(f).name = std::string(31, 'i'); },
       [](const auto& f) {
         return At(f, std::string(31, 'i')) + ": the item of one/first.txt has the name \"" + std::string(31, 'i') +
                "\" of 31 characters; the menu list shows 30";
       }},
      {"item name with a backslash", [](auto& f) { First(f).name = "\\\\First"; },
       [](const auto& f) {
         return At(f, "\\\\First") + ": the item of one/first.txt has a name that begins with a backslash";
       }},
      {"sixty names",
       [](auto& f) {
         // Nine more items bring each section to ten, the most a list holds, so the limit on a
         // single list is not what fails here.
         f.sections = ManySections(6);
         for (FixtureSection& section : f.sections) {
           for (int k = 2; k <= 10; ++k) {
             const std::string name = section.name + " item " + std::to_string(k);
             section.items.push_back({name, section.name + "_" + std::to_string(k) + ".txt", PlainArticle("T")});
           }
         }
       },
       [](const auto& f) {
         // Sections one to five take 5 + 50 = 55 names. S6x is the 56th, its "Item 6", "item 2"
         // and "item 3" are 57 to 59, and "item 4" is the 60th.
         return At(f, "S6x item 4") + ": this is name 60 of the menu; sections and items together may have at most 59";
       }},
      {"index past 4096 bytes",
       [](auto& f) {
         // Sixteen items a section also break the limits on a list and on the names together. The
         // index has to be measured and reported all the same.
         f.sections = ManySections(7);
         for (FixtureSection& section : f.sections) {
           for (int k = 2; k <= 16; ++k) {
             const std::string name = section.name + " item " + std::to_string(k);
             section.items.push_back(
                 {name, section.name + "_" + std::to_string(k) + ".txt", PlainArticle("T")});
           }
         }
       },
       [](const auto& f) {
         // The first five sections still fit; the message belongs to the first one that does not,
         // though a seventh follows.
         return At(f, "S6x") + ": the index passes its 4096 bytes with this section";
       }},
      {"bar too wide", [](auto& f) { f.sections = ManySections(7, 10); },
       [](const auto& f) {
         // Both bar cases agree with a width of 4 columns plus each name and 2 more: 4 + 7 * 12 =
         // 88. Six such names end in column 76, so the seventh is the first too many.
         return At(f, "S7xxxxxxxx") + ": with the section name \"S7xxxxxxxx\" the menu bar ends in column 88; "
                                      "it must end by column 80";
       }},
      {"bar too wide from section 6 on", [](auto& f) { f.sections = ManySections(7, 12); },
       [](const auto& f) {
         // With names of 12 the sixth already ends in 4 + 6 * 14 = 88, after 74 for five. The
         // section that first crosses column 80 is named, not the last one.
         return At(f, "S6xxxxxxxxxx") +
                ": with the section name \"S6xxxxxxxxxx\" the menu bar ends in column 88; "
                "it must end by column 80";
       }},
      {"subject Nothing",
       [](auto& f) {
         // The leading spaces are part of the case: they are skipped before the subject is
         // compared, and the message quotes the word without them.
         First(f).text = TextOf({"T", "  Nothing", "A"});
       },
       [](const auto&) {
         return std::string(
             "one/first.txt:2: the subject \"Nothing\" tells the reader to show nothing");
       }},
      {"third gallery item",
       [](auto& f) {
         f.sections = ManySections(5);
         // Section 5 starts with one item, so these become items 2 and 3. The second is still
         // allowed, and the refusal falls on the third.
         for (const char* name : {"Pic 2", "Pic 3"}) {
           f.sections[4].items.push_back({name, std::string(name) + ".txt", PlainArticle("T")});
         }
       },
       [](const auto& f) {
         return At(f, "Pic 3") + ": section 5 is the gallery, whose items 1 and 2 show the pictures; item 3 and "
                                 "those after it would show nothing";
       }},
  };
  return cases;
}

class PackRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(PackRefuses, WithAMessageNamingTheFileAndLine) {
  const Refusal& refusal = GetParam();
  IssueFixture fixture;
  // Both hooks are tested before use because calling an empty std::function throws.
  if (refusal.change) refusal.change(fixture);
  fixture.Write(refusal.toml);
  if (refusal.after_write) refusal.after_write(fixture);
  std::ostringstream errors;
  const std::string output = fixture.dir.path() + "/NEWS0009.ORM";
  EXPECT_EQ(RunPack(fixture.dir.path(), output, errors), 1);
  // The message is built here, after the write, so that At can find its lines. Only part of the
  // text has to match, which is why some cases give just the start of a message.
  EXPECT_NE(errors.str().find(fixture.dir.path() + "/" + refusal.message(fixture)), std::string::npos)
      << errors.str();
  EXPECT_FALSE(fixture.dir.Exists("NEWS0009.ORM"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PackRefuses, ::testing::ValuesIn(Refusals()), [](const auto& info) {
  std::string name = info.param.what;
  // Turns a title into a name GoogleTest accepts. Titles have to stay distinct after this, so a
  // difference in punctuation alone is not enough. The cast keeps isalnum away from negative char
  // values, for which it is undefined.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// A text that leads to an endless device is refused by name, not read
// until memory runs out.
TEST(PackRefusesDevices, ATextThatIsALinkToAZeroDevice) {
  IssueFixture fixture;
  fixture.Write();
  // The device is made inside the fixture's folder. A link to one elsewhere would lead out of the
  // folder, which is a refusal of its own.
  const std::string text = fixture.dir.path() + "/one/first.txt", zero = fixture.dir.path() + "/zero";
  // Without the privilege the test is skipped rather than failed, so a run as an ordinary user
  // does not cover this refusal.
  if (!MakeDevice(zero, kMemoryMajor, kZeroMinor)) GTEST_SKIP() << "making a device needs privilege";
  std::remove(text.c_str());
  std::filesystem::create_symlink(zero, text);
  std::ostringstream errors;
  EXPECT_EQ(RunPack(fixture.dir.path(), fixture.dir.path() + "/NEWS0009.ORM", errors), 1);
  // The path in the message is that of the link, as the item leads to it, not that of the device
  // behind it.
  EXPECT_NE(errors.str().find(fixture.dir.path() + "/" + At(fixture, "First") +
                              ": the item's file one/first.txt cannot be read: " + text +
                              ": is a device, not a regular file; it is not read"),
            std::string::npos)
      << errors.str();
}

// Wrapping can make a text too long; the line named is the text's own.
TEST(PackRefusesWrapped, ATextOfTooManyLinesOnceWrapped) {
  IssueFixture fixture;
  std::string two_lines;  // 65 characters: 32 words on the first line, 1 on the second
  for (int n = 0; n < 32; ++n) two_lines += "a ";
  // The 32 words with their spaces between fill 63 characters exactly, so "b" has to move down.
  // The 400 lines become 800, and with the header 803. At 26406 bytes the source stays under the
  // limit on bytes, which leaves the line count as the one fault.
  First(fixture).text = TextOf({"T", "S", "A"}) + Lines(400, two_lines + "b");
  fixture.Write();
  std::ostringstream errors;
  const std::string output = fixture.dir.path() + "/NEWS0009.ORM";
  EXPECT_EQ(RunPack(fixture.dir.path(), output, errors, {.wrap = true}), 1);
  EXPECT_EQ(
      errors.str(),
      fixture.dir.path() +
          "/one/first.txt:377: the reader shows at most 750 lines; this text has 803 once wrapped\n"
          "ormtool pack: 1 problem(s); " +
          output + " was not written\n");
  EXPECT_FALSE(fixture.dir.Exists("NEWS0009.ORM"));
}

TEST(PackAccepts, TheLimitsThemselves) {
  IssueFixture fixture;
  // The title has 38 letters after three spaces that do not count, the body line has the full 63
  // characters, and 4 + 746 lines make 750.
  First(fixture).text = TextOf({"   " + std::string(38, 'T'), "S", "A", std::string(63, 'x')}) + Lines(746, "y");
  // The longest section name the bar shows; the item name below is likewise the longest for a
  // list. One character more in either is refused in the table above.
  fixture.sections[1].name = std::string(29, 'N');
  First(fixture).name = std::string(30, 'i');
  fixture.Write();
  std::ostringstream errors;
  EXPECT_EQ(RunPack(fixture.dir.path(), fixture.dir.path() + "/NEWS0009.ORM", errors), 0) << errors.str();
  EXPECT_TRUE(fixture.dir.Exists("NEWS0009.ORM"));
}

TEST(PackAccepts, TheGalleryCaptionsWithTheSubjectNothing) {
  IssueFixture fixture;
  fixture.sections = ManySections(5);
  // The same subject is refused in an ordinary text. Item 1 of section 5 shows a picture, so there
  // it has to pass.
  fixture.sections[4].items[0].text = TextOf({"Caption", "Nothing", "Artist"});
  fixture.Write();
  std::ostringstream errors;
  // Checks the status and not that the error text is empty, so warnings about this issue would not
  // fail the test.
  EXPECT_EQ(RunPack(fixture.dir.path(), fixture.dir.path() + "/NEWS0009.ORM", errors), 0) << errors.str();
}
}  // namespace
