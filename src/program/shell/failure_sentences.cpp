/*
 * Turns the way a run ended into a message for the user, or into nothing. ExplainFailure sorts by
 * the reason: a runtime error goes to ExplainRuntimeError, which joins file, folder and cause and
 * adds advice suited to the file, while a menu error is told apart by MenuErrorShown. That global
 * must still hold the failed run's value, so the call has to come before ClearProgramState sets it
 * to 0.
 */
#include "program/shell/failure_sentences.h"

#include <array>
#include <string_view>

#include "formats/data_file_format.h"
#include "formats/shell_word.h"
#include "pc/dos_errors.h"
#include "program/menu/menu_definition.h"
#include "program/resources/text_font_install.h"

namespace {
// Each text continues a sentence that starts with the file's name, so it begins with a verb and
// leaves the full stop to the caller.
struct ErrorText {
  uint16_t code;
  std::string_view what;
};
constexpr auto kErrorTexts = std::to_array<ErrorText>({
    {kDosFileNotFound, "was not found"},
    {kDosPathNotFound, "has no such folder on its path"},
    {kDosTooManyOpenFiles, "could not be opened: too many files are open"},
    {kDosAccessDenied, "could not be used: access was denied (is it a folder, or a file you may not read or write?)"},
    {kDiskWriteError, "could not be written whole: the disk is full"},
    {kDiskWriteProtected, "could not be written: the file system is read-only"},
    {kDriveNotReady, "could not be used: the device is not ready (an input/output error)"},
});
static_assert(kErrorTexts.size() == 7);

std::string ExplainRuntimeError(const ProgramFailure& failure) {
  // Stands for a code the table does not list.
  std::string_view what = "failed";
  for (const ErrorText& text : kErrorTexts) {
    if (text.code == failure.end.code) what = text.what;
  }
  const std::string name = failure.file_name.empty() ? std::string("a file") : failure.file_name;
  // The host's own words, where they say more than the DOS code can.
  if (!failure.host_reason.empty()) what = failure.host_reason;
  // An issue given by path is named by that path. The test on the name keeps a font loader failure
  // in such a run for the branches below.
  if (!failure.issue_path.empty() && name == kDataFileName) {
    return "ormnews: the issue " + failure.issue_path + " " + std::string(what) + ".";
  }
  const bool loader = name == kLoaderFileName || name == kFontFileName;
  // Has to come before the general sentence, whose advice about the current folder does not fit a
  // run in a private folder.
  if (!failure.run_folder_advice.empty() && loader) {
    return "ormnews: " + name + " in " + failure.directory + " " + std::string(what) +
           ". The reader writes its font loader for a moment into a private folder under TMPDIR, and " +
           failure.run_folder_advice + ".";
  }
  std::string sentence = "ormnews: " + name + " in " + failure.directory + " " + std::string(what) + ".";
  if (name == kDataFileName) {
    sentence += " Run the reader in the folder that holds the issue's " + name + ", point it"
                " there with -C DIR, or name the issue: ormnews PATH (" +
                (failure.installed_sample.empty()
                     ? std::string("./run.sh packs one into build/issue")
                     : "the sample issue is installed: ormnews " + formats::ShellWord(failure.installed_sample)) +
                ").";
  } else if (loader) {
    sentence += " The reader writes its font loader into the current folder for a moment;"
                " run it in a folder you may write, or name the issue (ormnews PATH) to have it"
                " run in a private folder of its own.";
  }
  // Any other file gets the bare sentence without advice.
  return sentence;
}
}  // namespace

std::optional<std::string> ExplainFailure(const ProgramFailure& failure) {
  if (failure.end.reason == EndReason::RuntimeError) return ExplainRuntimeError(failure);
  // Every menu error but the last (no memory) comes from the list the index gives.
  if (failure.end.reason == EndReason::Exit && failure.end.code == kMenuErrorExitCode &&
      MenuErrorShown != 0 && MenuErrorShown < kMenuErrorNoMemory) {
    // The suggested command needs a file to check: the issue's path, or the data file's own name
    // when no path was given.
    const std::string issue = failure.issue_path.empty() ? std::string(kDataFileName) : formats::ShellWord(failure.issue_path);
    return "ormnews: the data file's index is damaged, so the menu cannot be shown; `ormtool check " + issue +
           "` says where.";
  }
  return std::nullopt;
}
