// The whole reader, headless, on a fuzzed data file: past the title
// picture, through every section and item of the menu, each article to its
// end and back, the gallery's pictures, and out.
#include "fuzz_support.h"
#include "formats/data_file_format.h"
#include "hosts/scripted/key_script.h"
#include "hosts/scripted/scripted_host.h"
#include "pc/program_exit.h"
#include "program/shell/shell.h"

namespace {
const std::string& WalkScript() {
  static const std::string script = [] {
    std::string keys = "Enter";
    for (int section = 1; section <= 7; ++section) {
      for (int item = 1; item <= 10; ++item) keys += " Enter PgDn End PgUp Esc Enter Esc Down";
      keys += " Right";
    }
    return keys + " Esc Esc";
  }();
  return script;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  WriteFuzzFile(std::string(kDataFileName), data, size);
  HeadlessHost inner(false);
  ScriptedHost host(inner, ScriptedRun{ParseKeyScript(WalkScript(), false).steps});
  Machine machine(host);
  MachineBinding binding(machine);
  try {
    OrmNewsMain();
  } catch (const ProgramExit&) {
  }
  return 0;
}
