/*
 * Turns the state a finished run left in the machine into one sentence for the person at the
 * shell. A runtime error is explained from its code and the last DOS failure, with advice added
 * for the files the reader itself needs. A menu refusal is recognised by the exit code together
 * with the message found on the final screen.
 */
#include "app/failure_explanation.h"

#include <array>
#include <string_view>

#include "program/menu/menu_definition.h"
#include "formats/data_file_format.h"
#include "pc/dos_errors.h"
#include "hosts/display/final_screen.h"
#include "pc/machine.h"
#include "program/resources/text_font_install.h"

namespace {
struct ErrorText {
  uint16_t code;
  std::string_view what;
};
// Each text follows a file name and folder in the finished sentence, so it starts with its verb
// and leaves out the full stop.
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

// A path as one word of a command to paste into a shell: quoted when it
// holds anything beyond the characters no shell treats specially.
std::string ShellWord(const std::string& path) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=.,:/@%";
  // An empty path falls through to the quotes, since without them it would vanish from the
  // command.
  if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
  std::string word = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: a'b becomes 'a'\''b'.
  for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}
}  // namespace

std::string ExplainRuntimeError(const Machine& machine, int code, const std::string& directory,
                                const std::string& issue_path, const std::string& installed_sample) {
  // Stays for a code the table does not hold, giving "NAME in DIR failed."
  std::string_view what = "failed";
  for (const ErrorText& text : kErrorTexts) {
    if (text.code == code) what = text.what;
  }
  const std::string name =
      machine.dos.last_failure ? machine.dos.last_failure->name : std::string("a file");
  // The host's own words, where they say more than the DOS code can.
  if (machine.dos.last_failure && !machine.dos.last_failure->host_reason.empty()) {
    // This only views the text inside the machine, which lives until the sentence has been built.
    what = machine.dos.last_failure->host_reason;
  }
  // For a named issue the person knows its path, not the run folder, so that path is given and the
  // advice about folders is skipped.
  if (!issue_path.empty() && name == kDataFileName) {
    return "ormnews: the issue " + issue_path + " " + std::string(what) + ".";
  }
  std::string sentence = "ormnews: " + name + " in " + directory + " " + std::string(what) + ".";
  if (name == kDataFileName) {
    // The example depends on the installation: the sample's path, quoted for the shell, or the
    // build tree's script when there is none.
    sentence += " Run the reader in the folder that holds the issue's " + name + ", point it"
                " there with -C DIR, or name the issue: ormnews PATH (" +
                (installed_sample.empty() ? std::string("./run.sh packs one into build/issue")
                                          : "the sample issue is installed: ormnews " + ShellWord(installed_sample)) +
                ").";
  } else if (name == kLoaderFileName || name == kFontFileName) {
    sentence += " The reader writes its font loader into the current folder for a moment;"
                " run it in a folder you may write, or name the issue (ormnews PATH) to have it"
                " run in a private folder of its own.";
  }
  return sentence;
}

std::optional<std::string> ExplainMenuRefusal(const Machine& machine, int code, const std::string& issue_path) {
  if (code != kMenuErrorExitCode) return std::nullopt;
  const std::string text = FinalScreenText(machine);
  // Every menu error but the last (no memory) comes from the list the index gives.
  for (uint8_t number = 1; number < kMenuErrorNoMemory; ++number) {
    const std::string message(MenuErrorMessage(number));
    // The line break is part of the match, so a message that merely begins a longer line is not
    // taken for this one.
    if (text.find(message + "\n") != std::string::npos) {
      return "ormnews: the data file's index is damaged, so the menu cannot be shown; `ormtool check " +
             (issue_path.empty() ? std::string(kDataFileName) : ShellWord(issue_path)) + "` says where.";
    }
  }
  // With no index message on the screen, the lack of memory included, the index is not blamed.
  return std::nullopt;
}
