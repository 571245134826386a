#include "app/reader_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/exit_status.h"
#include "app/host_factory.h"
#include "app/installed_files.h"
#include "app/options.h"
#include "app/run_folder.h"
#include "formats/data_file_format.h"
#include "formats/file_bytes.h"
#include "formats/output_file.h"
#include "hosts/display/final_screen.h"
#include "hosts/input/issue_file.h"
#include "formats/issue_refusal.h"
#include "hosts/place/kept_places.h"
#include "hosts/place/place_host.h"
#include "hosts/place/reader_place.h"
#include "hosts/preview/preview_host.h"
#include "hosts/preview/source_watch.h"
#include "hosts/scripted/dump_writer.h"
#include "hosts/scripted/scripted_host.h"
#include "hosts/scripted/sha256.h"
#include "pc/created_files.h"
#include "pc/dos_errors.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "pc/working_directory.h"

namespace {
// Far longer than any script a person or a test writes.
constexpr std::size_t kMaxKeyScriptBytes = 16u << 20;

// How a step of the launcher that cannot go on ends the run: a sentence for
// standard error (none where the step has said what it had to) and the
// process's status. Every fallible step gives one, or nothing to go on.
struct RunStop {
  int status;
  std::string sentence;
};
using StepResult = std::optional<RunStop>;

int Stopped(const RunStop& stop) {
  if (!stop.sentence.empty()) std::cerr << "ormnews: " << stop.sentence << "\n";
  return stop.status;
}

// Every host that cannot start ends the run alike.
RunStop HostUnavailable(const std::string& sentence) { return {kHostUnavailableStatus, sentence}; }

// Paths on the command line are taken from where the reader was started,
// not from the issue's directory it changes to.
std::string FromStartDirectory(const std::string& path) {
  if (path.starts_with('/')) return path;
  return WorkingDirectory() + "/" + path;
}

// What the command line asks for, read and checked before anything starts.
struct RunPlan {
  ReaderOptions options;
  std::string data_file;  // the issue named, from where the reader started; empty: none
  std::optional<std::string> script_text;
  // The live preview's sources (--watch) and their watch; null: none.
  std::string watch_folder;
  std::unique_ptr<SourceWatch> watch;
};

StepResult PlanRun(int argc, const char* const* argv, const PreviewHooks* preview, RunPlan& plan) {
  const OptionsParse parse = ParseReaderOptions(argc, argv);
  if (!parse.error.empty()) {
    std::cerr << "ormnews: " << parse.error << "\n" << kReaderUsage;
    return RunStop{kUsageStatus, ""};
  }
  plan.options = parse.options;
  if (plan.options.help || plan.options.version) {
    std::cout << (plan.options.help ? kReaderUsage : "ormnews 0.1.0\n");
    return RunStop{0, ""};
  }
  if (plan.options.issue_path) {
    const IssueFile issue = FindIssueFile(*plan.options.issue_path);
    if (issue.data_file.empty()) return RunStop{kNoInputStatus, issue.problem};
    plan.data_file = FromStartDirectory(issue.data_file);
  }
  if (plan.options.watch_folder) {
    if (preview == nullptr) return RunStop{kUsageStatus, "this build has no live preview (--watch)"};
    plan.watch_folder = FromStartDirectory(*plan.options.watch_folder);
    std::string error;
    plan.watch = SourceWatch::Create(plan.watch_folder, error);
    if (!plan.watch) return RunStop{kNoInputStatus, error};
  }
  plan.script_text = plan.options.keys;
  if (plan.options.keys_file) {
    std::string error;
    auto input = formats::ReadInputFile(*plan.options.keys_file, kMaxKeyScriptBytes, error);
    if (input && input->cut) error = *plan.options.keys_file + ": is larger than 16 MiB, more than a key script needs";
    if (!input || input->cut) return RunStop{kNoInputStatus, "cannot read the key script " + error};
    plan.script_text = std::move(input->bytes);
  }
  return std::nullopt;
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

// The host the plan asks for, wrapped in the scripted host where a script,
// a dump or a screenshot is asked for, and that in the preview host where
// sources are watched; and the dump's file.
struct RunHosts {
  std::unique_ptr<Host> display;
  formats::OutputFile dump_file;
  std::optional<DumpWriter> dump;
  std::string dump_temporary;
  std::optional<ScriptedHost> scripted;
  std::optional<PreviewHost> previewing;

  // Around them all, where the place being read is followed or one is asked for.
  std::optional<PlaceHost> to_place;
  std::string issue_digest;  // where the place is kept by the reader itself

  Host& Scripted() { return scripted ? static_cast<Host&>(*scripted) : *display; }
  Host& Shown() { return previewing ? static_cast<Host&>(*previewing) : Scripted(); }
  Host& Outer() { return to_place ? static_cast<Host&>(*to_place) : Shown(); }

  void KeepThePlace() {
    if (to_place && !issue_digest.empty()) KeepPlace(KeptPlacesPath(), issue_digest, to_place->Place());
  }
  // Another issue dropped: its place is followed from its start.
  void NewIssue() {
    if (!to_place) return;
    KeepThePlace();
    std::string bytes = PlaceBytes();
    if (!issue_digest.empty()) issue_digest = Digest(bytes);
    to_place->NewIssue(std::move(bytes));
  }

  // Finishes the dump; false, having said so, when it was not written whole.
  bool FinishDump() {
    std::string error;
    bool whole = true;
    if (dump && !dump_file.Finish(error)) {
      std::cerr << "ormnews: the dump was not written whole: " << error << "\n";
      whole = false;
    }
    if (!dump_temporary.empty()) ForgetCreatedFile(dump_temporary);
    return whole;
  }
};

StepResult OpenHosts(const RunPlan& plan, const ProgramFont& font, const PreviewHooks* preview,
                     RunHosts& hosts) {
  if (const auto status = OpenPageElsewhere(plan.options, std::cout, std::cerr)) return RunStop{*status, ""};
  std::string host_error;
  hosts.display = MakeHost(plan.options, font, host_error);
  if (!hosts.display) return HostUnavailable(host_error);
  ScriptParse steps = ParseKeyScript(plan.script_text.value_or(""), hosts.display->HasMouse(),
                                     plan.options.keys_file ? ScriptText::WithComments : ScriptText::Tokens);
  if (!steps.error.empty()) {
    std::string place;
    if (plan.options.keys_file) {
      const TextPlace at = PlaceInText(*plan.script_text, steps.error_offset);
      place = *plan.options.keys_file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
    }
    return RunStop{kUsageStatus, place + steps.error};
  }
  for (ScriptStep& step : steps.steps) {
    if (step.kind == ScriptStep::Kind::Shot) step.file = FromStartDirectory(step.file);
  }
  if (plan.options.dump_file) {
    std::string error;
    if (!hosts.dump_file.Open(FromStartDirectory(*plan.options.dump_file), error)) {
      return RunStop{kNoInputStatus, "cannot write the dump " + error};
    }
    hosts.dump.emplace(hosts.dump_file.Stream(), font);
  }
  // An ending signal takes the dump's temporary with it, as it takes the program's.
  hosts.dump_temporary = hosts.dump_file.TemporaryPath();
  if (!hosts.dump_temporary.empty()) NoteCreatedFile(hosts.dump_temporary);
  ScriptedRun run;
  run.await_sources = [&hosts] {
    if (hosts.previewing) hosts.previewing->AwaitChange();
  };
  // A headless run without a script has one that is used up at once.
  if (plan.script_text || hosts.display->UsesVirtualClock()) run.script = std::move(steps.steps);
  if (hosts.dump) run.dump = &*hosts.dump;
  if (plan.options.screenshot_file) run.end_screenshot = FromStartDirectory(*plan.options.screenshot_file);
  if (run.script || run.dump || run.end_screenshot) hosts.scripted.emplace(*hosts.display, std::move(run));
  if (plan.watch) hosts.previewing.emplace(hosts.Scripted(), plan.watch_folder, *plan.watch, *preview);
  return std::nullopt;
}

// Makes the private run folder when there is none yet, puts the data file
// in it in place of the one before, and goes there.
StepResult RunIn(std::unique_ptr<RunFolder>& folder, const std::string& data_file) {
  std::string problem;
  if (!folder) {
    folder = RunFolder::Create(problem);
    if (!folder) return RunStop{kNoInputStatus, problem};
  }
  folder->Empty();
  int folder_error = 0;
  if (!PlaceIssueFile(data_file, folder->Path(), problem, folder_error)) {
    // The folder is under TMPDIR: what fills or locks it is TMPDIR's.
    if (folder_error != 0) problem += "; " + TemporaryRootAdvice(TemporaryRoot(), folder_error);
    return RunStop{kNoInputStatus, problem};
  }
  if (chdir(folder->Path().c_str()) != 0) {
    return RunStop{kNoInputStatus, "cannot change to the run folder " + folder->Path() + ": " + std::strerror(errno)};
  }
  return std::nullopt;
}

// The same with a data file packed in memory from the sources.
StepResult RunOnBytes(std::unique_ptr<RunFolder>& folder, const std::string& bytes) {
  std::string problem;
  if (!folder) {
    folder = RunFolder::Create(problem);
    if (!folder) return RunStop{kNoInputStatus, problem};
  }
  folder->Empty();
  if (!formats::WriteOutputFile(folder->Path() + "/" + std::string(kDataFileName), bytes, problem)) {
    return RunStop{kNoInputStatus, problem};
  }
  if (chdir(folder->Path().c_str()) != 0) {
    return RunStop{kNoInputStatus, "cannot change to the run folder " + folder->Path() + ": " + std::strerror(errno)};
  }
  return std::nullopt;
}

// The preview starts once the sources pack; a person is given the time to
// mend them, a headless run is not.
StepResult PackFirstPreview(const RunPlan& plan, const PreviewHooks& preview, RunHosts& hosts,
                            std::unique_ptr<RunFolder>& run_folder) {
  PackedSources first = preview.pack(plan.watch_folder);
  while (first.bytes.empty()) {
    hosts.previewing->ShowProblems(first.problems, true);
    if (hosts.display->UsesVirtualClock()) return RunStop{kNoInputStatus, ""};
    plan.watch->WaitForChange(-1);
    first = preview.pack(plan.watch_folder);
  }
  if (StepResult stop = RunOnBytes(run_folder, first.bytes)) return stop;
  hosts.previewing->SetShownIssue(std::move(first.bytes));
  return std::nullopt;
}

// Goes to the directory the program runs in: the one -C names, then the
// private run folder where an issue was named or sources are watched.
StepResult EnterDirectory(const RunPlan& plan, const PreviewHooks* preview, RunHosts& hosts,
                          std::unique_ptr<RunFolder>& run_folder) {
  if (plan.options.directory && chdir(plan.options.directory->c_str()) != 0) {
    return RunStop{kNoInputStatus,
                   "cannot change to the directory " + *plan.options.directory + ": " + std::strerror(errno)};
  }
  if (!plan.data_file.empty()) {
    if (StepResult stop = RunIn(run_folder, plan.data_file)) return stop;
  }
  if (plan.watch) return PackFirstPreview(plan, *preview, hosts, run_folder);
  return std::nullopt;
}

// The place being read is watched where a page follows it, where it is to
// be kept (every run a person reads, not a script's) and where one is
// asked for (--open, --resume; the options refuse either with --watch); the
// keys that lead there are typed first.
void WatchThePlace(const RunPlan& plan, RunHosts& hosts) {
  const ReaderOptions& options = plan.options;
  const bool keep = !plan.watch && (options.resume || (!hosts.display->UsesVirtualClock() && !plan.script_text));
  if (!keep && !options.open_place) return;
  std::string bytes = PlaceBytes();
  if (keep && !PlaceListened()) hosts.issue_digest = Digest(bytes);
  std::optional<ReaderPlace> place;
  if (options.open_place) place = ParsePlace(*options.open_place);
  if (options.resume) place = KeptPlace(KeptPlacesPath(), hosts.issue_digest);
  std::vector<KeyPair> keys = place ? KeysToPlace(bytes, *place) : std::vector<KeyPair>();
  hosts.to_place.emplace(hosts.Shown(), std::move(keys), std::move(bytes));
}

// The machine the program runs on, bound for the platform's free functions
// as long as the run lasts, the report included.
struct ProgramRun {
  std::unique_ptr<Machine> machine;
  std::optional<MachineBinding> binding;
  ProgramExit end;

  void StartMachine(Host& host, const std::optional<Clock>& clock) {
    binding.reset();
    machine.reset();
    machine = std::make_unique<Machine>(host);
    if (clock) machine->clock = *clock;
    binding.emplace(*machine);
  }
};

// Runs the program until it ends. Opening another issue (dropped on the
// window, or the watched sources packed anew) runs it again from its start-up, on a machine made anew: fresh
// memory, video state, BIOS and DOS, the clock going on in the same time.
// The program's start-up sets every global of its own back as at a first
// start (ClearProgramState), so nothing of the issue before reaches the next.
StepResult RunUntilEnd(RunHosts& hosts, void (*program)(), std::unique_ptr<RunFolder>& run_folder,
                       std::string& issue_named, ProgramRun& run) {
  std::optional<Clock> clock;
  for (;;) {
    run.StartMachine(hosts.Outer(), clock);
    try {
      program();
      return std::nullopt;
    } catch (const ProgramExit& exit) {
      run.end = exit;
      return std::nullopt;
    } catch (const OpenIssueRequest& request) {
      if (StepResult stop = RunIn(run_folder, request.data_file)) return stop;
      issue_named = request.data_file;
      clock = run.machine->clock;
      hosts.NewIssue();
    } catch (PreviewReload& reload) {
      if (StepResult stop = RunOnBytes(run_folder, reload.bytes)) return stop;
      clock = run.machine->clock;
    } catch (const HostCannotStart& failure) {
      return HostUnavailable(failure.sentence);
    } catch (const std::exception& error) {
      return RunStop{kInternalErrorStatus, std::string("internal error: ") + error.what()};
    }
  }
}

// The final screen on standard output and, for a run that failed, the
// sentence that explains it; the status the process ends with.
int Report(RunHosts& hosts, const Machine& machine, const ProgramExit& end, const std::string& issue_named,
           const ReaderProgram& program) {
  bool output_lost = hosts.scripted && !hosts.scripted->RecordEnd(machine, end);
  if (!hosts.FinishDump()) output_lost = true;
  errno = 0;
  std::cout << hosts.display->FinalScreenForOutput(FinalScreenText(machine));
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "ormnews: the final screen could not be written to standard output: "
              << (errno != 0 ? std::strerror(errno) : "the write failed") << "\n";
    output_lost = true;
  }
  ProgramFailure failure{end, "", "", WorkingDirectory(), issue_named, FindInstalledFiles().sample_issue};
  if (const auto& last = machine.dos.last_failure) {
    failure.file_name = last->name;
    failure.host_reason = last->host_reason;
  }
  if (!issue_named.empty()) {
    failure.run_folder_advice = TemporaryRootAdvice(TemporaryRoot(), end.code == kDiskWriteError ? ENOSPC : EACCES);
  }
  if (const auto sentence = program.explain(failure)) std::cerr << *sentence << "\n";
  // A run whose output was lost says so, in place of its own status.
  return output_lost ? kOutputErrorStatus : end.code;
}
}  // namespace

int RunReader(int argc, const char* const* argv, const ReaderProgram& program, const PreviewHooks* preview) {
  RunPlan plan;
  if (StepResult stop = PlanRun(argc, argv, preview, plan)) return Stopped(*stop);
  RunHosts hosts;
  if (StepResult stop = OpenHosts(plan, program.font, preview, hosts)) return Stopped(*stop);
  // Made after the host, whose own signal handlers then go first; the
  // program's temporary files are inside it.
  std::unique_ptr<RunFolder> run_folder;
  if (StepResult stop = EnterDirectory(plan, preview, hosts, run_folder)) return Stopped(*stop);
  WatchThePlace(plan, hosts);
  RemoveCreatedFilesOnEndingSignals();

  std::string issue_named = plan.watch ? plan.watch_folder : plan.options.issue_path.value_or("");
  ProgramRun run;
  const StepResult stop = RunUntilEnd(hosts, program.run, run_folder, issue_named, run);
  hosts.Outer().Finish(*run.machine);
  hosts.KeepThePlace();
  if (stop) {
    hosts.FinishDump();
    return Stopped(*stop);
  }
  return Report(hosts, *run.machine, run.end, issue_named, program);
}
