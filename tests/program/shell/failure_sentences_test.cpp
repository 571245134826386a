// The program's own sentence for the way a run failed: the file it failed
// on and why, where the program ran, and what to do about it; none for a
// run that did not fail, or whose failure it has already shown.
#include "program/shell/failure_sentences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "pc/dos_errors.h"
#include "program/menu/menu_definition.h"

namespace {
// One row of the table: a failure, the menu error in force, and the exact sentence expected.
// `what` also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SentenceCase {
  const char* what;
  ProgramFailure failure;
  // Kept apart from the failure because ExplainFailure takes it from the global MenuErrorShown,
  // not from its argument. Zero stands for no menu error.
  uint8_t menu_error_shown;
  // An empty optional demands that no sentence comes back at all, which is different from an empty
  // string.
  std::optional<std::string> says;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SentenceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SentenceCase& c, std::ostream* out) { *out << c.what; }

// The fixed directory reappears word for word in the expected sentences, so changing it here means
// changing them too. The rows about exit codes build their failure directly and have neither file
// nor directory.
ProgramFailure RuntimeError(int code, std::string file_name) {
  ProgramFailure failure;
  failure.end = {code, EndReason::RuntimeError};
  failure.file_name = std::move(file_name);
  failure.directory = "/home/reader/news";
  return failure;
}

// Sets one string field, chosen by member pointer, on a copy of the failure. Since it takes and
// returns the failure by value, it can wrap RuntimeError inside a table row.
ProgramFailure With(ProgramFailure failure, std::string ProgramFailure::*field, std::string value) {
  failure.*field = std::move(value);
  return failure;
}

class FailureSentences : public testing::TestWithParam<SentenceCase> {};

TEST_P(FailureSentences, SayWhatFailedAndWhatToDo) {
  // The global is put back before the comparison, so no case depends on the one run before it.
  const uint8_t shown_before = MenuErrorShown;
  MenuErrorShown = GetParam().menu_error_shown;
  const std::optional<std::string> sentence = ExplainFailure(GetParam().failure);
  MenuErrorShown = shown_before;
  EXPECT_EQ(sentence, GetParam().says);
}

// Shared ending for the loader files that could not be written. It starts with a space because it
// is appended to a finished sentence, and being a plain pointer it needs a std::string on the left
// of the plus.
constexpr const char* kRunInAFolder =
    " The reader writes its font loader into the current folder for a moment; run it in a folder you may write, or "
    "name the issue (ormnews PATH) to have it run in a private folder of its own.";

// Neighbouring rows often differ in one input, to show what decides the wording. Access denied on
// ORMTEMP1.COM brings in the run folder's advice, while SCRATCH.TXT with the same advice does not,
// and a host reason replaces the wording of the DOS code. The rows with kMenuErrorExitCode share
// one exit code and reason, so only the menu error separates them: the two index errors get a
// sentence, no memory and zero get none. A path with a space is put in single quotes inside a
// suggested command.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureSentences,
    testing::Values(
        SentenceCase{"missing_data_file", RuntimeError(kDosFileNotFound, "NEWS0009.ORM"), 0,
                     "ormnews: NEWS0009.ORM in /home/reader/news was not found. Run the reader in the folder that holds the "
                     "issue's NEWS0009.ORM, point it there with -C DIR, or name the issue: ormnews PATH (./run.sh "
                     "packs one into build/issue)."},
        SentenceCase{"missing_data_file_with_a_sample_installed",
                     With(RuntimeError(kDosFileNotFound, "NEWS0009.ORM"), &ProgramFailure::installed_sample,
                          "/opt/my reader/NEWS0009.ORM"),
                     0,
                     "ormnews: NEWS0009.ORM in /home/reader/news was not found. Run the reader in the folder that holds the "
                     "issue's NEWS0009.ORM, point it there with -C DIR, or name the issue: ormnews PATH (the sample "
                     "issue is installed: ormnews '/opt/my reader/NEWS0009.ORM')."},
        // Named on the command line, the issue is called by the name given.
        SentenceCase{"named_issue_unreadable",
                     With(RuntimeError(kDriveNotReady, "NEWS0009.ORM"), &ProgramFailure::issue_path, "../my.orm"), 0,
                     "ormnews: the issue ../my.orm could not be used: the device is not ready (an input/output "
                     "error)."},
        SentenceCase{"loader_unwritable", RuntimeError(kDiskWriteProtected, "ORMTEMP0.COM"), 0,
                     std::string("ormnews: ORMTEMP0.COM in /home/reader/news could not be written: the file system is "
                                 "read-only.") + kRunInAFolder},
        SentenceCase{"font_file_unwritable", RuntimeError(kDiskWriteError, "ORMTEMP1.COM"), 0,
                     std::string("ormnews: ORMTEMP1.COM in /home/reader/news could not be written whole: the disk is full.") +
                         kRunInAFolder},
        SentenceCase{"font_file_in_the_run_folder",
                     With(RuntimeError(kDosAccessDenied, "ORMTEMP1.COM"), &ProgramFailure::run_folder_advice,
                          "TMPDIR (/t) cannot take it: point TMPDIR at a folder you may write"),
                     0,
                     "ormnews: ORMTEMP1.COM in /home/reader/news could not be used: access was denied (is it a folder, or a file "
                     "you may not read or write?). The reader writes its font loader for a moment into a private "
                     "folder under TMPDIR, and TMPDIR (/t) cannot take it: point TMPDIR at a folder you may write."},
        // The run folder's advice is for the files the program writes there.
        SentenceCase{"another_file_in_the_run_folder",
                     With(RuntimeError(kDosAccessDenied, "SCRATCH.TXT"), &ProgramFailure::run_folder_advice,
                          "TMPDIR (/t) cannot take it: point TMPDIR at a folder you may write"),
                     0,
                     "ormnews: SCRATCH.TXT in /home/reader/news could not be used: access was denied (is it a folder, or a file "
                     "you may not read or write?)."},
        // The host's own words where it knows more than the DOS code.
        SentenceCase{"another_file_with_the_hosts_reason",
                     With(RuntimeError(kDosAccessDenied, "SCRATCH.TXT"), &ProgramFailure::host_reason,
                          "is a folder"),
                     0, "ormnews: SCRATCH.TXT in /home/reader/news is a folder."},
        SentenceCase{"no_file_and_a_code_of_no_name", RuntimeError(kDosInvalidHandle, ""), 0,
                     "ormnews: a file in /home/reader/news failed."},
        SentenceCase{"damaged_index", ProgramFailure{{kMenuErrorExitCode, EndReason::Exit}}, kMenuErrorNoEnd,
                     "ormnews: the data file's index is damaged, so the menu cannot be shown; `ormtool check "
                     "NEWS0009.ORM` says where."},
        SentenceCase{"damaged_named_issue",
                     With(ProgramFailure{{kMenuErrorExitCode, EndReason::Exit}}, &ProgramFailure::issue_path,
                          "my issue.orm"),
                     kMenuErrorOneMain,
                     "ormnews: the data file's index is damaged, so the menu cannot be shown; `ormtool check 'my "
                     "issue.orm'` says where."},
        // The menu's message on the screen says all there is to say of memory.
        SentenceCase{"no_memory_for_the_menu", ProgramFailure{{kMenuErrorExitCode, EndReason::Exit}},
                     kMenuErrorNoMemory, std::nullopt},
        SentenceCase{"exit_code_1_with_no_menu_error", ProgramFailure{{kMenuErrorExitCode, EndReason::Exit}}, 0,
                     std::nullopt},
        SentenceCase{"the_slogan", ProgramFailure{{0, EndReason::Exit}}, 0, std::nullopt},
        SentenceCase{"script_used_up", ProgramFailure{{124, EndReason::InputExhausted}}, 0, std::nullopt}),
    [](const testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.what); });
}  // namespace
