#include "app/host_factory.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/window/open_window_host.h"

namespace {
bool OnTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

// A terminal that says it cannot move its cursor (an editor's shell buffer)
// cannot show a screen.
bool TerminalCanAddress() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

std::unique_ptr<Host> MakeTerminalHost(const ReaderOptions& options, const ProgramFont& font) {
  TerminalHostOptions terminal;
  terminal.input_fd = STDIN_FILENO;
  terminal.output_fd = STDOUT_FILENO;
  terminal.mouse = options.mouse.value_or(true);
  terminal.environment = EnvironmentOfProcess();
  terminal.font = font;
  return std::make_unique<TerminalHost>(terminal);
}
}  // namespace

std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  switch (options.host) {
    case HostKind::Auto:
      if (std::unique_ptr<Host> window = OpenWindowHostOnDesktop(options)) return window;
      if (OnTerminal() && TerminalCanAddress()) return MakeTerminalHost(options, font);
      error = "no display could be opened and standard input and output are not a terminal;"
              " run it on a desktop or in a terminal, or give --host=headless with a key script";
      return nullptr;
    case HostKind::Headless:
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Window:
      return OpenWindowHost(options, error);
    case HostKind::Terminal:
      if (!OnTerminal()) {
        error = "the terminal host needs standard input and output to be a terminal";
        return nullptr;
      }
      if (!TerminalCanAddress()) {
        error = "the terminal host needs a terminal that can move its cursor (TERM is unset or dumb)";
        return nullptr;
      }
      return MakeTerminalHost(options, font);
    case HostKind::Web:
      error = "the web host runs in a browser: ./run.sh --host=web builds the page and opens it";
      return nullptr;
  }
  return nullptr;
}

int PassExitStatus(int status) { return status; }
