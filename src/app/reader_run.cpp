#include "app/reader_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "formats/file_bytes.h"
#include "formats/issue_refusal.h"
#include "formats/output_file.h"
#include "formats/data_file_format.h"
#include "pc/created_files.h"
#include "pc/host.h"
#include "app/failure_explanation.h"
#include "hosts/display/final_screen.h"
#include "app/host_factory.h"
#include "app/installed_files.h"
#include "hosts/input/issue_file.h"
#include "app/run_folder.h"
#include "app/options.h"
#include "hosts/scripted/dump_writer.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/working_directory.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "hosts/preview/preview_host.h"
#include "hosts/preview/source_watch.h"
#include "hosts/place/kept_places.h"
#include "hosts/place/place_host.h"
#include "hosts/place/reader_place.h"
#include "hosts/scripted/sha256.h"

namespace {
constexpr int kUsageStatus = 64;
constexpr int kNoInputStatus = 66;
constexpr int kInternalErrorStatus = 70;
constexpr int kOutputErrorStatus = 74;
// Far longer than any script a person or a test writes.
constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;

// Paths on the command line are taken from where the reader was started,
// not from the issue's directory it changes to.
std::string FromStartDirectory(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return WorkingDirectory() + "/" + path;
}

// Makes the private run folder when there is none yet, puts the data file
// in it in place of the one before, and goes there.
bool RunIn(std::unique_ptr<RunFolder>& folder, const std::string& data_file, std::string& problem) {
  if (!folder) {
    folder = RunFolder::Create(problem);
    if (!folder) return false;
  }
  folder->Empty();
  if (!PlaceIssueFile(data_file, folder->Path(), problem)) return false;
  if (chdir(folder->Path().c_str()) != 0) {
    problem = "cannot change to the run folder " + folder->Path() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The same with a data file packed in memory from the sources.
bool RunOnBytes(std::unique_ptr<RunFolder>& folder, const std::string& bytes, std::string& problem) {
  if (!folder) {
    folder = RunFolder::Create(problem);
    if (!folder) return false;
  }
  folder->Empty();
  if (!formats::WriteOutputFile(folder->Path() + "/" + std::string(kDataFileName), bytes, problem)) return false;
  if (chdir(folder->Path().c_str()) != 0) {
    problem = "cannot change to the run folder " + folder->Path() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The first bytes of the current folder's data file, at most `limit`;
// empty when there is none (the reader says so itself, once it tries).
std::string IssueBytes(std::size_t limit) {
  const IssueFile issue = FindIssueFile(".");
  std::string error;
  std::optional<formats::InputBytes> file;
  if (!issue.data_file.empty()) file = formats::ReadInputFile(issue.data_file, limit, error);
  return file ? std::move(file->bytes) : std::string();
}

// The bytes a place can be found in: the index and the articles it names.
std::string PlaceBytes() { return IssueBytes(ReachableBytes(IssueBytes(kIssueCheckBytes))); }

// What a kept place is filed under: the digest of those bytes (the page's too).
std::string Digest(const std::string& bytes) {
  return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The keys that lead to a place in the issue; the menu's alone, with a
// sentence on standard error, where the issue has no such place.
std::vector<KeyPair> KeysToPlace(const std::string& issue, const ReaderPlace& place) {
  if (issue.empty()) return PlaceKeys(place);
  if (const std::optional<std::string> problem = PlaceProblem(issue, place)) {
    std::cerr << "ormnews: " << *problem << ", so the menu opens instead.\n";
    return MenuKeys();
  }
  return PlaceKeys(place);
}
}  // namespace

int RunReader(int argc, const char* const* argv, const ProgramFont& font, void (*program)(),
              const PreviewHooks* preview) {
  const OptionsParse parse = ParseReaderOptions(argc, argv);
  if (!parse.error.empty()) {
    std::cerr << "ormnews: " << parse.error << "\n" << kReaderUsage;
    return kUsageStatus;
  }
  const ReaderOptions& options = parse.options;
  if (options.help) {
    std::cout << kReaderUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "ormnews 0.1.0\n";
    return 0;
  }

  std::string data_file;
  if (options.issue_path) {
    const IssueFile issue = FindIssueFile(*options.issue_path);
    if (issue.data_file.empty()) {
      std::cerr << "ormnews: " << issue.problem << "\n";
      return kNoInputStatus;
    }
    data_file = FromStartDirectory(issue.data_file);
  }
  std::unique_ptr<SourceWatch> watch;
  std::string watch_folder;
  if (options.watch_folder) {
    if (preview == nullptr) {
      std::cerr << "ormnews: this build has no live preview (--watch)\n";
      return kUsageStatus;
    }
    watch_folder = FromStartDirectory(*options.watch_folder);
    std::string error;
    watch = SourceWatch::Create(watch_folder, error);
    if (!watch) {
      std::cerr << "ormnews: " << error << "\n";
      return kNoInputStatus;
    }
  }
  std::optional<std::string> script_text = options.keys;
  if (options.keys_file) {
    std::string error;
    auto input = formats::ReadInputFile(*options.keys_file, kMaxKeyScriptBytes, error);
    if (input && input->cut) error = *options.keys_file + ": is larger than 16 MiB, more than a key script needs";
    if (!input || input->cut) {
      std::cerr << "ormnews: cannot read the key script " << error << "\n";
      return kNoInputStatus;
    }
    script_text = std::move(input->bytes);
  }

  if (const auto status = OpenPageElsewhere(options, std::cout, std::cerr)) return *status;
  std::string host_error;
  std::unique_ptr<Host> display = MakeHost(options, font, host_error);
  if (!display) {
    std::cerr << "ormnews: " << host_error << "\n";
    return kUsageStatus;
  }
  ScriptParse steps = ParseKeyScript(script_text.value_or(""), display->HasMouse(),
                                     options.keys_file ? ScriptText::WithComments : ScriptText::Tokens);
  if (!steps.error.empty()) {
    std::cerr << "ormnews: ";
    if (options.keys_file) {
      const TextPlace place = PlaceInText(*script_text, steps.error_offset);
      std::cerr << *options.keys_file << ":" << place.line << ":" << place.column << ": ";
    }
    std::cerr << steps.error << "\n";
    return kUsageStatus;
  }
  for (ScriptStep& step : steps.steps) {
    if (step.kind == ScriptStep::Kind::Shot) step.file = FromStartDirectory(step.file);
  }
  formats::OutputFile dump_file;
  std::optional<DumpWriter> dump;
  if (options.dump_file) {
    std::string error;
    if (!dump_file.Open(FromStartDirectory(*options.dump_file), error)) {
      std::cerr << "ormnews: cannot write the dump " << error << "\n";
      return kNoInputStatus;
    }
    dump.emplace(dump_file.Stream(), font);
  }
  // An ending signal takes the dump's temporary with it, as it takes the program's.
  const std::string dump_temporary = dump_file.TemporaryPath();
  if (!dump_temporary.empty()) NoteCreatedFile(dump_temporary);
  // A run whose output was lost says so, in place of its own status.
  bool output_lost = false;
  auto finish_dump = [&] {
    std::string error;
    if (dump && !dump_file.Finish(error)) {
      std::cerr << "ormnews: the dump was not written whole: " << error << "\n";
      output_lost = true;
    }
    if (!dump_temporary.empty()) ForgetCreatedFile(dump_temporary);
  };
  ScriptedRun run;
  std::optional<PreviewHost> previewing;
  run.await_sources = [&previewing] {
    if (previewing) previewing->AwaitChange();
  };
  // A headless run without a script has one that is used up at once.
  if (script_text || display->UsesVirtualClock()) run.script = std::move(steps.steps);
  if (dump) run.dump = &*dump;
  if (options.screenshot_file) run.end_screenshot = FromStartDirectory(*options.screenshot_file);
  std::optional<ScriptedHost> scripted;
  if (run.script || run.dump || run.end_screenshot) scripted.emplace(*display, std::move(run));
  Host& scripted_or_display = scripted ? static_cast<Host&>(*scripted) : *display;
  if (watch) previewing.emplace(scripted_or_display, watch_folder, *watch, *preview);
  Host& shown = previewing ? static_cast<Host&>(*previewing) : scripted_or_display;
  std::optional<PlaceHost> to_place;
  if (options.directory && chdir(options.directory->c_str()) != 0) {
    std::cerr << "ormnews: cannot change to the directory " << *options.directory << ": "
              << std::strerror(errno) << "\n";
    return kNoInputStatus;
  }

  // Made after the host, whose own signal handlers then go first; the
  // program's temporary files are inside it.
  std::unique_ptr<RunFolder> run_folder;
  std::string problem;
  if (!data_file.empty() && !RunIn(run_folder, data_file, problem)) {
    std::cerr << "ormnews: " << problem << "\n";
    return kNoInputStatus;
  }
  if (watch) {
    // The preview starts once the sources pack; a person is given the time
    // to mend them, a headless run is not.
    PackedSources first = preview->pack(watch_folder);
    while (first.bytes.empty()) {
      previewing->ShowProblems(first.problems, true);
      if (display->UsesVirtualClock()) return kNoInputStatus;
      watch->WaitForChange(-1);
      first = preview->pack(watch_folder);
    }
    if (!RunOnBytes(run_folder, first.bytes, problem)) {
      std::cerr << "ormnews: " << problem << "\n";
      return kNoInputStatus;
    }
    previewing->SetShownIssue(std::move(first.bytes));
  }
  // The place is watched where a page follows it, where it is to be kept
  // (every run a person reads, not a script's) and where one is asked for.
  const bool keep_place = !watch && (options.resume || (!display->UsesVirtualClock() && !script_text));
  std::string issue_digest;
  if (keep_place || (options.open_place && !watch)) {
    std::string issue_bytes = PlaceBytes();
    if (keep_place && !PlaceListened()) issue_digest = Digest(issue_bytes);
    std::optional<ReaderPlace> place;
    if (options.open_place) place = ParsePlace(*options.open_place);
    if (options.resume) place = KeptPlace(KeptPlacesPath(), issue_digest);
    std::vector<KeyPair> keys = place ? KeysToPlace(issue_bytes, *place) : std::vector<KeyPair>();
    to_place.emplace(shown, std::move(keys), std::move(issue_bytes));
  }
  Host& host = to_place ? static_cast<Host&>(*to_place) : shown;
  // A page keeps the place itself (it is told of it).
  auto keep = [&] {
    if (!issue_digest.empty()) KeepPlace(KeptPlacesPath(), issue_digest, to_place->Place());
  };
  RemoveCreatedFilesOnEndingSignals();
  std::string issue_named = options.watch_folder ? watch_folder : options.issue_path.value_or("");
  std::optional<Clock> clock;  // a run started again goes on in the same time
  for (;;) {
    Machine machine(host);
    if (clock) machine.clock = *clock;
    MachineBinding binding(machine);
    ProgramExit end;
    try {
      program();
    } catch (const ProgramExit& exit) {
      end = exit;
    } catch (const OpenIssueRequest& request) {
      if (!RunIn(run_folder, request.data_file, problem)) {
        host.Finish(machine);
        finish_dump();
        std::cerr << "ormnews: " << problem << "\n";
        return kNoInputStatus;
      }
      issue_named = request.data_file;
      clock = machine.clock;
      if (to_place) {
        keep();
        std::string issue_bytes = PlaceBytes();
        if (!issue_digest.empty()) issue_digest = Digest(issue_bytes);
        to_place->NewIssue(std::move(issue_bytes));
      }
      continue;
    } catch (PreviewReload& reload) {
      if (!RunOnBytes(run_folder, reload.bytes, problem)) {
        host.Finish(machine);
        finish_dump();
        std::cerr << "ormnews: " << problem << "\n";
        return kNoInputStatus;
      }
      clock = machine.clock;
      continue;
    } catch (const std::exception& error) {
      host.Finish(machine);
      finish_dump();
      std::cerr << "ormnews: internal error: " << error.what() << "\n";
      return kInternalErrorStatus;
    }
    host.Finish(machine);
    keep();
    if (scripted && !scripted->RecordEnd(machine, end)) output_lost = true;
    finish_dump();
    errno = 0;
    std::cout << display->FinalScreenForOutput(FinalScreenText(machine));
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "ormnews: the final screen could not be written to standard output: "
                << (errno != 0 ? std::strerror(errno) : "the write failed") << "\n";
      output_lost = true;
    }
    if (end.reason == EndReason::RuntimeError) {
      std::cerr << ExplainRuntimeError(machine, end.code, WorkingDirectory(), issue_named,
                                       FindInstalledFiles().sample_issue)
                << "\n";
    } else if (const auto damaged = ExplainMenuRefusal(machine, end.code, issue_named)) {
      std::cerr << *damaged << "\n";
    }
    return output_lost ? kOutputErrorStatus : end.code;
  }
}
