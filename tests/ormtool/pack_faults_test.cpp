// Pack names every fault of a source in one run, with the character and a
// stand-in, and warns of what the reader shows otherwise than the author
// may think; --strict refuses on a warning.
#include <gtest/gtest.h>

#include <sstream>

#include "ormtool/issue_fixture.h"
#include "ormtool/pack_command.h"

namespace {
// Runs pack over small faulty or doubtful issues and checks its exit status, its messages and
// whether the output file exists. A case edits the fixture in memory or supplies a whole
// issue.toml; the fixture is then written to its folder, and pack reads that folder. The test body
// turns a {Name} into a line number after the write, when the lines are known, and searches the
// error text for the wanted messages. It then packs the same folder again with strict set, working
// out the expected status from the first run. A last test packs the sample issue and wants no
// messages at all.
struct FaultCase {
  const char* what;
  // Runs before the files are written. It may be left empty when the generated issue, or the toml
  // below, is already the case.
  std::function<void(IssueFixture&)> change;
  std::vector<std::string> messages;  // every one, in one run; {Name} is the issue.toml line of that name
  // Cases are initialised by position, so one that supplies a toml has to spell out its status as
  // well.
  int status = 1;                     // without --strict
  std::string toml;                   // replaces the generated issue.toml when not empty
};

// GoogleTest finds this by argument type and prints a failing parameter with it. Only the title is
// shown, which keeps a name of 900 KB out of the test log.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

// The reference points into the fixture's vectors, so it is dead once sections is replaced or that
// item list grows.
FixtureItem& First(IssueFixture& f) { return f.sections[0].items[0]; }

std::string WithBody(const std::string& body) { return TextOf({"T", "S", "A", body}); }

// Puts a section with an ordinary text item in fifth place, the one pack takes for the gallery.
// The first letters O, T, H, F and G all differ; "Three" in place of "Hree" would share its T with
// "Two" and bring in a hot letter warning.
std::vector<FixtureSection> FiveSections() {
  std::vector<FixtureSection> sections;
  for (const char* name : {"One", "Two", "Hree", "Four", "Gallery"}) {
    const std::string file = std::string(name) + ".txt";
    sections.push_back({name, {{std::string("Item of ") + name, file, PlainArticle("T")}}});
  }
  return sections;
}

// The fourteen letters and signs whose codes the font gives to the spinner,
// each with the stand-in pack offers.
std::vector<std::string> SpinnerMessages() {
  // The order has to match the order of the letters in the body of the first case below, because
  // the column is worked out from the index.
  const std::vector<std::pair<const char*, const char*>> letters = {
      {"'\u00FB' U+00FB LATIN SMALL LETTER U WITH CIRCUMFLEX", "u"},
      {"'\u00F9' U+00F9 LATIN SMALL LETTER U WITH GRAVE", "u"},
      {"'\u00FF' U+00FF LATIN SMALL LETTER Y WITH DIAERESIS", "y"},
      {"'\u00D6' U+00D6 LATIN CAPITAL LETTER O WITH DIAERESIS", "O"},
      {"'\u00DC' U+00DC LATIN CAPITAL LETTER U WITH DIAERESIS", "U"},
      {"'\u00A2' U+00A2 CENT SIGN", "c"},
      {"'\u00A3' U+00A3 POUND SIGN", "L"},
      {"'\u00A5' U+00A5 YEN SIGN", "Y"},
      {"'\u20A7' U+20A7 PESETA SIGN", "Pts"},
      {"'\u0192' U+0192 LATIN SMALL LETTER F WITH HOOK", "f"},
      {"'\u00E1' U+00E1 LATIN SMALL LETTER A WITH ACUTE", "a"},
      {"'\u00ED' U+00ED LATIN SMALL LETTER I WITH ACUTE", "i"},
      {"'\u00F3' U+00F3 LATIN SMALL LETTER O WITH ACUTE", "o"},
      {"'\u00FA' U+00FA LATIN SMALL LETTER U WITH ACUTE", "u"}};
  std::vector<std::string> messages;
  for (std::size_t k = 0; k < letters.size(); ++k) {
    // The body has one space between letters, so letter k stands in column 2k + 1: the first in 1,
    // the last (k = 13) in 27. Columns count characters, not the two or three bytes each of these
    // takes in UTF-8.
    messages.push_back("one/first.txt:4:" + std::to_string(2 * k + 1) + ": " + letters[k].first +
                       ": the reader's font draws it as a spinner dot; write " + letters[k].second + " instead");
  }
  return messages;
}

// An empty message list does not demand silence: such a case checks the status, the output file
// and the length of the error text. The table is a function-local static, built on the first call.
const std::vector<FaultCase>& FaultCases() {
  static const std::vector<FaultCase> cases = {
      {"the fourteen spinner-glyph letters",
       [](auto& f) { First(f).text = WithBody("\u00FB \u00F9 \u00FF \u00D6 \u00DC \u00A2 \u00A3 \u00A5 \u20A7 \u0192 \u00E1 \u00ED \u00F3 \u00FA"); },
       SpinnerMessages()},
      {"curly quotes, dashes and an ellipsis on one line",
       [](auto& f) { First(f).text = WithBody("\u201Cab\u201D \u2018c\u2019 x\u2013y\u2014z\u2026"); },
       {"one/first.txt:4:1: '\u201C' U+201C LEFT DOUBLE QUOTATION MARK: a character without a code page 437 form; write \" instead",
        "one/first.txt:4:4: '\u201D' U+201D RIGHT DOUBLE QUOTATION MARK: a character without a code page 437 form; write \" instead",
        "one/first.txt:4:6: '\u2018' U+2018 LEFT SINGLE QUOTATION MARK: a character without a code page 437 form; write ' instead",
        "one/first.txt:4:8: '\u2019' U+2019 RIGHT SINGLE QUOTATION MARK: a character without a code page 437 form; write ' instead",
        "one/first.txt:4:11: '\u2013' U+2013 EN DASH: a character without a code page 437 form; write - instead",
        "one/first.txt:4:13: '\u2014' U+2014 EM DASH: a character without a code page 437 form; write - instead",
        "one/first.txt:4:15: '\u2026' U+2026 HORIZONTAL ELLIPSIS: a character without a code page 437 form; write ... instead"}},
      {"a character without a stand-in",
       [](auto& f) { First(f).text = WithBody("\u0416"); },
       {"one/first.txt:4:1: '\u0416' U+0416 CYRILLIC CAPITAL LETTER ZHE: a character without a code page 437 form\n"}},
      {"a long line beside a bad character and a tab, and a bad name",
       [](auto& f) {
         // The dash, the tab and 70 x make 72 characters, with the tab counted as one. The reader
         // shows 63, so the message has to quote the last nine x as cut.
         First(f).text = WithBody("\u2014\t" + std::string(70, 'x'));
         // The changed name is also the key for the line lookup, so the message below has to carry
         // it in the same spelling between its braces.
         First(f).name = "Fir\u00A3t";
       },
       {"one/first.txt:4:1: '\u2014' U+2014 EM DASH", "one/first.txt:4:2: a tab; use spaces",
        "one/first.txt:4: is 72 characters long; the reader shows 63 of a line and cuts \"xxxxxxxxx\"",
        "{Fir\u00A3t}: the item name, column 4: '\u00A3' U+00A3 POUND SIGN: the reader's font draws it as a spinner dot"}},
      {"faults in two texts and both header and body",
       [](auto& f) {
         // One fault in the title and one in the body show that a bad header does not stop the
         // check of the lines below it.
         First(f).text = TextOf({"Caf\u20AC", "S", "A", "x\u2014"});
         // One character more than the 63 shown, in the second section's text, so the run has to
         // go on past the first faulty file.
         f.sections[1].items[0].text = TextOf({"T", "S", "A", std::string(64, 'y')});
       },
       {"one/first.txt:1:4: '\u20AC' U+20AC EURO SIGN: a character without a code page 437 form; write EUR instead",
        "one/first.txt:4:2: '\u2014' U+2014 EM DASH", "two/second.txt:4: is 64 characters long"}},
      {"a byte-order mark on a text and on issue.toml",
       [](auto& f) { First(f).text = "\xEF\xBB\xBF" + PlainArticle("First"); }, {}, 0,
       "\xEF\xBB\xBF[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\nfile = \"one/first.txt\"\n"
       "[[section]]\nname = \"Two\"\n[[section.item]]\nname = \"Second\"\nfile = \"two/second.txt\"\n"},
      {"a byte-order mark inside a text is still refused",
       [](auto& f) { First(f).text = WithBody("a\uFEFF"); },
       {"one/first.txt:4:2: '\uFEFF' U+FEFF ZERO WIDTH NO-BREAK SPACE: a character without a code page 437 form"}},
      {"text items in section 5", [](auto& f) { f.sections = FiveSections(); },
       {"{Item of Gallery}: warning: section 5 is the gallery: for item 1 the reader shows the title picture, never the "
        "text of Gallery.txt; give the section gallery = true if that is meant"},
       0},
      {"the gallery marked as such", {}, {}, 0,
       "[[section]]\nname = \"One\"\n[[section.item]]\nname = \"First\"\nfile = \"one/first.txt\"\n"
       "[[section]]\nname = \"Two\"\ngallery = true\n[[section.item]]\nname = \"Second\"\nfile = \"two/second.txt\"\n"},
      {"a hot letter taken in a list and on the bar",
       [](auto& f) {
         // Appended behind the existing item, so "Apple" comes first in the list and takes the A;
         // the warning then falls on "Avocado".
         f.sections[0].items.push_back({"Avocado", "one/avocado.txt", PlainArticle("T")});
         f.sections[0].items[0].name = "Apple";
         f.sections[1].name = "Other";
       },
       {"{Avocado}: warning: the item \"Avocado\" has the hot letter A, which \"Apple\" in the list of \"One\" "
        "takes first; the letter never picks this one",
        "{Other}: warning: the section \"Other\" has the hot letter O, which \"One\" on the bar takes first"},
       0},
      {"an unknown key", {},
       {"issue.toml:5: warning: the key \"flie\" in [[section.item]] is not one pack reads; did you mean \"file\"?",
        "issue.toml:1: warning: the key \"isue\" in the file is not one pack reads; did you mean \"issue\"?"},
       0,
       "isue = 3\n[[section]]\nname = \"One\"\n[[section.item]]\nflie = \"x\"\nname = \"First\"\nfile = \"one/first.txt\"\n"
       "[[section]]\nname = \"Two\"\n[[section.item]]\nname = \"Second\"\nfile = \"two/second.txt\"\n"},
      {"a name of 900 KB", [](auto& f) { f.sections[1].name = std::string(900 * 1024, 'N'); },
       {"{" + std::string(900 * 1024, 'N') + "}: the section name \"" + std::string(59, 'N') + "\u2026\" is 921600 characters long"}},
      {"a dotted key 40,000 levels deep", {},
       {"issue.toml:2: keys, tables or arrays nest more than 64 levels deep here; an issue needs three"}, 1,
       [] {
         std::string key = "a";
         for (int n = 1; n < 40000; ++n) key += ".a";
         return "# deep\n" + key + " = 1\n";
       }()},
      {"a table header 40,000 levels deep", {},
       {"issue.toml:1: keys, tables or arrays nest more than 64 levels deep here"}, 1,
       [] {
         std::string key = "a";
         for (int n = 1; n < 40000; ++n) key += ".a";
         return "[" + key + "]\n";
       }()},
      {"arrays and inline tables 40,000 deep", {},
       {"issue.toml:1: keys, tables or arrays nest more than 64 levels deep here"}, 1,
       "x = " + std::string(20000, '[') + std::string(20000, '{')},
      {"dots in strings, floats and comments are no nesting", {}, {}, 0,
       "# a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.a.b.c\n"
       "[[section]]\nname = \"One\"\n\"x.y.z\" = [" + [] {
         // A hundred floats and the closing 2.5 put 101 dots into one array. A depth check that
         // counted dots in values would pass its limit of 64 here and refuse a valid file.
         std::string floats;
         for (int n = 0; n < 100; ++n) floats += "1.5, ";
         return floats;
       }() + "2.5]\n[[section.item]]\nname = \"First\"\nfile = \"one/first.txt\"\n"
       "[[section]]\nname = \"Two\"\n[[section.item]]\nname = \"Second\"\nfile = \"two/second.txt\"\n"},
  };
  return cases;
}

class PackNamesEveryFault : public ::testing::TestWithParam<FaultCase> {};

// The first run is without strict and the second with it, both on the same folder.
TEST_P(PackNamesEveryFault, InOneRun) {
  const FaultCase& c = GetParam();
  IssueFixture fixture;
  // Calling an empty std::function throws, and several cases leave this one out.
  if (c.change) c.change(fixture);
  fixture.Write(c.toml);
  std::ostringstream errors;
  const std::string output = fixture.dir.path() + "/NEWS0009.ORM";
  EXPECT_EQ(RunPack(fixture.dir.path(), output, errors), c.status) << errors.str();
  // Taken by value, because the braces are replaced in the copy while the shared table stays as it
  // is.
  for (std::string message : c.messages) {
    if (message[0] == '{') {
      // For "{Avocado}: warning" the brace closes at index 8: substr(1, 7) gives the name, and the
      // rest from index 9 starts with the colon. An unknown name makes at() throw. Cases with
      // their own toml write the line number out instead of using braces.
      const std::size_t end = message.find("}:");
      message = "issue.toml:" + std::to_string(fixture.toml_lines.at(message.substr(1, end - 1))) + message.substr(end + 1);
    }
    EXPECT_NE(errors.str().find(fixture.dir.path() + "/" + message), std::string::npos)
        << "wanted: " << message << "\ngot:\n" << errors.str().substr(0, 4000);
  }
  // Guards the cases with huge names and keys: pack has to shorten what it quotes, however long
  // the source is.
  EXPECT_LT(errors.str().size(), 4000u) << "a message quotes too much";
  EXPECT_EQ(fixture.dir.Exists("NEWS0009.ORM"), c.status == 0);

  // A warning refuses with --strict; a clean source still packs.
  std::ostringstream strict_errors;
  // Read from the first run's text rather than from the table, so a case need not list a warning
  // for the strict run to be judged rightly.
  const bool warned = errors.str().find(": warning: ") != std::string::npos;
  // Clears away the first run's file before the strict run. After a refusal there is none, and the
  // failed remove is ignored.
  std::remove(output.c_str());
  // The condition groups as (status is 0 and no warning) ? 0 : 1. A source that packed with a
  // warning has to give 1 here, and one that was refused before stays refused.
  EXPECT_EQ(RunPack(fixture.dir.path(), output, strict_errors, {.strict = true}), c.status == 0 && !warned ? 0 : 1);
  if (warned && c.status == 0) {
    EXPECT_NE(strict_errors.str().find("warning(s) and --strict; " + output + " was not written"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackNamesEveryFault, ::testing::ValuesIn(FaultCases()), [](const auto& info) {
  std::string name = info.param.what;
  // GoogleTest takes letters, digits and underscores in a name and needs the names to be distinct,
  // so two titles must not differ in punctuation alone. The cast is needed because isalnum is
  // undefined for a negative char, as the bytes of UTF-8 text can be.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(PackWarns, NotOnTheSampleIssue) {
  std::ostringstream errors;
  IssueFixture fixture;  // only for a folder to write into
  EXPECT_EQ(RunPack(ORM_SOURCE_DIR "/issue", fixture.dir.path() + "/NEWS0009.ORM", errors, {.strict = true}), 0)
      << errors.str();
  // Strict already turns a warning into a failure; this also rules out any other text on a
  // successful run.
  EXPECT_EQ(errors.str(), "");
}
}  // namespace
