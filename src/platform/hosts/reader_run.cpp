/*
 * Carries one run of the reader from command line to exit status: options, host, key script, dump,
 * directory, program, report. The order matters. The host must exist before the script is parsed,
 * because it says whether there is a mouse and a virtual clock, and relative paths are opened or
 * made absolute before chdir. A failure before the program starts returns a status with a message
 * on standard error.
 */
#include "platform/hosts/reader_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/host.h"
#include "platform/hosts/dump.h"
#include "platform/hosts/failure_explanation.h"
#include "platform/hosts/host_factory.h"
#include "platform/hosts/input_script.h"
#include "platform/hosts/options.h"
#include "platform/hosts/screenshot.h"
#include "platform/machine.h"
#include "platform/program_exit.h"

namespace {
constexpr int kUsageStatus = 64;
// Also returned when the dump cannot be opened or the directory cannot be entered.
constexpr int kNoInputStatus = 66;
constexpr int kInternalErrorStatus = 70;

// Gives nothing when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CurrentDirectory();

// Paths on the command line are taken from where the reader was started,
// not from the directory it changes to.
std::string FromStartDirectory(const std::string& path) {
  // An absent --screenshot arrives as an empty path and stays empty.
  if (path.empty() || path.front() == '/') return path;
  return CurrentDirectory() + "/" + path;
}

std::string CurrentDirectory() {
  std::array<char, 4096> path{};
  return getcwd(path.data(), path.size()) ? std::string(path.data()) : std::string(".");
}
}  // namespace

int RunReader(int argc, const char* const* argv, void (*program)()) {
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

  const std::string screenshot_file = FromStartDirectory(options.screenshot_file.value_or(""));
  std::optional<std::string> script_text = options.keys;
  if (options.keys_file) {
    script_text = ReadWholeFile(*options.keys_file);
    if (!script_text) {
      std::cerr << "ormnews: cannot read the key script " << *options.keys_file << ": "
                << std::strerror(errno) << "\n";
      return kNoInputStatus;
    }
  }

  std::string host_error;
  std::unique_ptr<Host> host = MakeHost(options, host_error);
  if (!host) {
    std::cerr << "ormnews: " << host_error << "\n";
    return kUsageStatus;
  }
  std::unique_ptr<InputScript> script;
  // A host on a virtual clock gets a script even when none was given: an empty one.
  if (script_text || host->UsesVirtualClock()) {
    ScriptParse steps = ParseKeyScript(script_text.value_or(""), host->HasMouse());
    if (!steps.error.empty()) {
      std::cerr << "ormnews: " << steps.error << "\n";
      return kUsageStatus;
    }
    for (ScriptStep& step : steps.steps) {
      // Shots are written during the run, after chdir, so a relative name is fixed here.
      if (step.kind == ScriptStep::Kind::Shot) step.file = FromStartDirectory(step.file);
    }
    script = std::make_unique<InputScript>(std::move(steps.steps));
  }
  std::ofstream dump_stream;
  std::unique_ptr<DumpWriter> dump;
  if (options.dump_file) {
    dump_stream.open(*options.dump_file, std::ios::trunc);
    if (!dump_stream) {
      std::cerr << "ormnews: cannot write the dump " << *options.dump_file << ": "
                << std::strerror(errno) << "\n";
      return kNoInputStatus;
    }
    dump = std::make_unique<DumpWriter>(dump_stream);
  }
  if (options.directory && chdir(options.directory->c_str()) != 0) {
    std::cerr << "ormnews: cannot change to the directory " << *options.directory << ": "
              << std::strerror(errno) << "\n";
    return kNoInputStatus;
  }

  // The script and dump are handed over as plain pointers; both owners are declared earlier and so
  // outlive the machine.
  Machine machine(*host);
  MachineBinding binding(machine);
  machine.script = script.get();
  machine.dump = dump.get();
  ProgramExit end;
  try {
    program();
  } catch (const ProgramExit& exit) {
    // A program that returns without throwing leaves end at its default values.
    end = exit;
  } catch (const std::exception& error) {
    // No screenshot, dump end or screen text follows an internal error.
    host->Finish(machine);
    std::cerr << "ormnews: internal error: " << error.what() << "\n";
    return kInternalErrorStatus;
  }
  host->Finish(machine);
  if (options.screenshot_file) WriteScreenshotOrWarn(machine, screenshot_file);
  if (dump) dump->WriteEnd(machine, end);
  std::cout << FinalScreenText(machine);
  std::cout.flush();
  if (end.reason == EndReason::RuntimeError) {
    // -C has taken effect by now, so CurrentDirectory gives that directory, not the starting one.
    std::cerr << ExplainRuntimeError(machine, end.code, CurrentDirectory()) << "\n";
  }
  return end.code;
}
