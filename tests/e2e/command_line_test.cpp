// The reader's command line as a shell gives it: a value after = or as the
// next word, the end of the options, typos answered with the nearest name,
// key names in any case, key files with comments and placed errors, and
// the status the manual gives for each.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {
// The reader prints this when it is left in the ordinary way, so the rows that run a script to
// status 0 look for it.
constexpr const char* kSlogan = "Orm '92 - Innovation where others are grossly mutilated!\n";

// One command line and what must come of it. The first field is also the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct LineCase {
  const char* what;
  std::vector<std::string> arguments;  // DIR and KEYS stand for the issue's folder and a key file
  // When this is empty, no tour.keys is written. Errors in the file are placed by line and column,
  // both from 1, with comments and blank lines counted: Frob has two lines above it and four
  // columns before it, which gives 3:5. In the grouped row two spaces, Down and a comma take seven
  // columns, which gives 2:8.
  std::string keys_file;               // what KEYS holds
  // The table expects 64 for a command line or key script that is refused, 66 for a named path
  // that cannot be used, 2 for a folder without an issue, and 124 where the script runs out before
  // the reader is left. Enter passes the title and Esc leaves the menu, so the two together give 0
  // and Enter alone gives 124.
  int status;
  // On the first line of standard error (KEYS as above, <dir> for DIR); for status 0, standard output.
  std::string says;
};

class CommandLine : public testing::TestWithParam<LineCase> {};

// Each row gets a fresh folder with the sample issue, has its placeholders filled in and runs the
// reader as a process of its own. The status is judged first, then one of the two output streams.
TEST_P(CommandLine, EndsWithItsStatus) {
  const LineCase& line = GetParam();
  TempDir dir;
  CopySampleIssue(dir.path());
  std::filesystem::copy_file(dir.File("NEWS0009.ORM"), dir.File("-dashed.orm"));
  // A folder without an issue, for the row that asks for a place and must be told what was not
  // found.
  std::filesystem::create_directory(dir.File("empty"));
  if (!line.keys_file.empty()) dir.Write("tour.keys", line.keys_file);
  std::vector<std::string> command = ReaderCommand();
  // The argument is a copy, since the placeholders are replaced in place and the row itself is
  // const.
  for (std::string argument : line.arguments) {
    // A word is found anywhere in an argument, so -CDIR, --directory=DIR and DIR/gone.keys all
    // work. Only its first occurrence is replaced, so an argument can use each word once. Case
    // matters, which leaves --keys alone.
    for (const auto& [word, meant] : {std::pair<std::string, std::string>{"DIR", dir.path()},
                                      {"KEYS", dir.File("tour.keys")}}) {
      if (const auto at = argument.find(word); at != std::string::npos) argument.replace(at, word.size(), meant);
    }
    command.push_back(argument);
  }
  const ProcessResult run = RunProcess(command);
  EXPECT_EQ(run.exit_code, line.status) << run.err;
  std::string says = line.says;
  // The expected text marks the folder as <dir> because a bare DIR belongs to a real message: the
  // last row expects -C DIR word for word.
  for (const auto& [word, meant] : {std::pair<std::string, std::string>{"KEYS", dir.File("tour.keys")},
                                    {"<dir>", dir.path()}}) {
    // Here every occurrence is replaced. The search goes on behind the text just put in, so a path
    // that held the word itself could not keep the loop running for ever.
    for (std::size_t at = 0; (at = says.find(word, at)) != std::string::npos; at += meant.size()) {
      says.replace(at, word.size(), meant);
    }
  }
  if (line.status == 0) {
    EXPECT_NE(run.out.find(says), std::string::npos) << run.out;
  } else {
    // Cutting at the first line end makes sure that the message comes first, ahead of anything
    // else printed; without a line end the whole text is searched. The rows with 124 expect an
    // empty string, which is found in any text, so for them only the status counts.
    EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(says), std::string::npos) << run.err;
  }
  // Rows with status 2 or 124 are left out, so nothing is claimed about their standard output.
  if (line.status == 64 || line.status == 66) {
    EXPECT_EQ(run.out, "") << "refused before the program ran";
  }
}

// Of repeated options the last counts: with --mouse last the step ldown is accepted and the script
// runs out with 124, and with --no-mouse last the same step is refused with 64. An empty value is
// refused for --dump and --watch but allowed for --keys, where it is an empty script. A near miss
// such as hedless is answered with a suggestion, xyzzy only with the choices. The messages are
// quoted as the reader words them, so a new host or a changed range has to be entered here too.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    testing::Values(
        LineCase{"equals_form", {"--host=headless", "--directory=DIR", "--keys=Enter Esc"}, "", 0, kSlogan},
        LineCase{"space_form", {"--host", "headless", "--directory", "DIR", "--keys", "Enter Esc"}, "", 0, kSlogan},
        LineCase{"short_forms", {"--host", "headless", "-CDIR", "--keys", "Enter Esc"}, "", 0, kSlogan},
        LineCase{"path_after_the_options_end", {"--host=headless", "--keys=Enter Esc", "--", "-dashed.orm"}, "", 0,
                 kSlogan},
        LineCase{"option_after_the_options_end", {"--host=headless", "--keys=Enter Esc", "--", "--keys=Esc"}, "",
                 66, "there is no issue at --keys=Esc"},
        LineCase{"the_last_of_two_wins", {"--host=terminal", "--host=headless", "-C", "DIR", "--keys=Esc", "--keys",
                                          "Enter Esc"}, "", 0, kSlogan},
        LineCase{"the_last_mouse_word_wins", {"--host=headless", "-C", "DIR", "--no-mouse", "--mouse", "--keys=ldown"},
                 "", 124, ""},
        LineCase{"the_last_mouse_word_wins_again",
                 {"--host=headless", "-C", "DIR", "--mouse", "--mouse", "--no-mouse", "--keys=ldown"}, "", 64,
                 "'ldown': a mouse step needs --mouse"},
        LineCase{"an_empty_script", {"--host=headless", "-C", "DIR", "--keys="}, "", 124, ""},
        LineCase{"help", {"-h"}, "", 0, "usage: ormnews [--host=auto|window|terminal|headless|web]"},
        LineCase{"version", {"--version"}, "", 0, "ormnews 0.1.0\n"},
        LineCase{"help_typo", {"--hlep"}, "", 64, "unknown option '--hlep' (did you mean --help?)"},
        LineCase{"option_typo", {"--hots=headless", "-C", "DIR"}, "", 64,
                 "ormnews: unknown option '--hots' (did you mean --host?)"},
        LineCase{"one_dash_for_two", {"-host", "headless"}, "", 64, "unknown option '-host' (did you mean --host?)"},
        LineCase{"no_near_name", {"--frobnicate"}, "", 64, "ormnews: unknown option '--frobnicate'"},
        LineCase{"value_typo", {"--host", "hedless"}, "", 64,
                 "unknown host 'hedless' (choose auto, window, terminal, headless or web; did you mean headless?)"},
        LineCase{"missing_value", {"--scale"}, "", 64, "option --scale needs a value"},
        LineCase{"bad_number", {"--scale", "17"}, "", 64, "bad value '17' (a whole number from 1 to 16)"},
        LineCase{"key_names_in_any_case", {"--host=headless", "-C", "DIR", "--keys=enter ESC"}, "", 0, kSlogan},
        LineCase{"lower_case_enter", {"--host=headless", "-C", "DIR", "--keys=enter"}, "", 124, ""},
        LineCase{"unknown_key_name", {"--host=headless", "-C", "DIR", "--keys=Entr"}, "", 64,
                 "ormnews: bad key script token 'Entr': no key is named 'Entr' (did you mean Enter?); the keys are "
                 "Space, Enter, Esc, Tab, Backspace, F1,"},
        LineCase{"key_file_with_comments", {"--host=headless", "-C", "DIR", "--keys-file", "KEYS"},
                 "# past the title and out\n\n  Enter   # the title waits for a key\n#Esc\nEsc # the menu\n", 0,
                 kSlogan},
        LineCase{"key_file_error_placed", {"--host=headless", "-C", "DIR", "--keys-file=KEYS"},
                 "# a comment\n\nEsc Frob Enter\n", 64, "ormnews: KEYS:3:5: bad key script token 'Frob'"},
        LineCase{"key_file_error_in_a_group", {"--host=headless", "-C", "DIR", "--keys-file=KEYS"},
                 "Enter\r\n  Down,A-Enter\r\n", 64, "KEYS:2:8: bad key script token 'A-Enter'"},
        LineCase{"key_file_missing", {"--host=headless", "-C", "DIR", "--keys-file=DIR/gone.keys"}, "", 66,
                 "cannot read the key script"},
        LineCase{"both_scripts", {"--keys=Esc", "--keys-file", "KEYS"}, "Esc\n", 64,
                 "give --keys or --keys-file, not both"},
        LineCase{"a_scale", {"--host=headless", "-C", "DIR", "--scale=16", "--keys=Enter Esc"}, "", 0, kSlogan},
        LineCase{"scale_not_a_number", {"--scale=big"}, "", 64, "bad value 'big' (a whole number from 1 to 16)"},
        LineCase{"scale_with_more_after_it", {"--scale", "2x"}, "", 64, "bad value '2x' (a whole number from 1 to 16)"},
        LineCase{"scale_too_small", {"--scale=0"}, "", 64, "bad value '0' (a whole number from 1 to 16)"},
        LineCase{"aspect_typo", {"--aspect=sqare"}, "", 64,
                 "unknown aspect 'sqare' (choose 4:3 or square; did you mean square?)"},
        LineCase{"host_far_from_any", {"--host=xyzzy"}, "", 64,
                 "unknown host 'xyzzy' (choose auto, window, terminal, headless or web)"},
        LineCase{"bad_place", {"--open=3"}, "", 64,
                 "bad value '3' (a section and an item as the menu numbers them, and a line if you like: 3.2 or "
                 "3.2.40)"},
        LineCase{"negated_flag_typo", {"--no-mose"}, "", 64, "unknown option '--no-mose' (did you mean --no-mouse?)"},
        LineCase{"unknown_short_option", {"-x"}, "", 64, "ormnews: unknown option '-x'"},
        LineCase{"a_flag_with_a_value", {"--host=headless", "-C", "DIR", "--mouse=yes", "--keys=ldown"}, "", 64,
                 "ormnews: option --mouse takes no value"},
        LineCase{"a_negated_flag_with_a_value", {"--no-mouse=no"}, "", 64, "option --no-mouse takes no value"},
        LineCase{"a_flag_with_an_empty_value", {"--crt="}, "", 64, "option --crt takes no value"},
        // Only an = at the end is an empty value; one before it is the value's own.
        LineCase{"a_value_ending_in_equals", {"--host=headless", "-C", "DIR", "--keys-file=DIR/a=b="}, "", 66,
                 "cannot read the key script <dir>/a=b=:"},
        LineCase{"an_empty_dump", {"--host=headless", "-C", "DIR", "--dump=", "--keys=Enter Esc"}, "", 64,
                 "ormnews: option --dump needs a value"},
        LineCase{"an_empty_screenshot", {"--screenshot", ""}, "", 64, "option --screenshot needs a value"},
        LineCase{"an_empty_directory", {"-C", ""}, "", 64, "option -C needs a value"},
        LineCase{"an_empty_key_file", {"--keys-file="}, "", 64, "option --keys-file needs a value"},
        LineCase{"an_empty_watch", {"--watch="}, "", 64, "option --watch needs a value"},
        LineCase{"two_dashes_and_equals", {"--="}, "", 64, "ormnews: unknown option '--'"},
        LineCase{"no_such_directory", {"--host=headless", "-C", "DIR/gone", "--keys=Enter"}, "", 66,
                 "ormnews: cannot change to the directory <dir>/gone: No such file or directory"},
        // Without sources watched, a watch step has nothing to wait for.
        LineCase{"a_watch_step_without_watch", {"--host=headless", "-C", "DIR", "--keys=watch Enter Esc"}, "", 0,
                 kSlogan},
        // A place asked for where there is no issue: the program says what is missing.
        LineCase{"a_place_without_an_issue", {"--host=headless", "-C", "DIR/empty", "--open=3.2"}, "", 2,
                 "ormnews: NEWS0009.ORM in <dir>/empty was not found."},
        LineCase{"open_and_resume", {"--open=3.2", "--resume"}, "", 64, "give --open or --resume, not both"},
        LineCase{"watch_and_open", {"--watch", "DIR", "--open=3.2"}, "", 64,
                 "give --watch or --open and --resume, not both: the preview keeps its own place"},
        LineCase{"watch_and_resume", {"--watch=DIR", "--resume"}, "", 64,
                 "give --watch or --open and --resume, not both"},
        LineCase{"watch_and_a_path", {"--watch=DIR", "DIR/NEWS0009.ORM"}, "", 64,
                 "give --watch ISSUE-FOLDER or an issue PATH or -C DIR, not two of them"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });
}  // namespace
