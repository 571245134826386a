// What the reader itself costs per key, with no host to draw for: the
// headless tour of the sample issue (past the title, every section and
// item, each article to its end and back, the gallery, and out), all in
// this process on the virtual clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "hosts/headless/headless_host.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_exit.h"
#include "sample_issue.h"
#include "program/shell/shell.h"

namespace {
std::string TourScript() {
  std::string keys = "Enter";
  for (int section = 1; section <= 7; ++section) {
    for (int item = 1; item <= 10; ++item) keys += " Enter PgDn End PgUp Esc Enter Esc Down";
    keys += " Right";
  }
  return keys + " Esc Esc";
}

void HeadlessTour(benchmark::State& state) {
  if (chdir(SampleIssueDirectory().c_str()) != 0) {
    state.SkipWithError("cannot enter the sample issue's folder");
    return;
  }
  const ScriptParse script = ParseKeyScript(TourScript(), false);
  const auto keys = static_cast<double>(script.steps.size());
  for (auto _ : state) {
    HeadlessHost inner(false);
    ScriptedHost host(inner, ScriptedRun{script.steps});
    Machine machine(host);
    MachineBinding binding(machine);
    try {
      OrmNewsMain();
    } catch (const ProgramExit&) {
    }
  }
  state.counters["keys"] = keys;
  state.counters["per_key"] = benchmark::Counter(keys * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(HeadlessTour)->Unit(benchmark::kMillisecond)->MinTime(2.0);
