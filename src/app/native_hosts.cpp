#include "app/build_hosts.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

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

std::unique_ptr<Host> OpenWindow(const ReaderOptions& options, std::string& error) {
  return OpenWindowHost(options, error);
}

std::unique_ptr<Host> OpenTerminal(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  if (!OnTerminal()) {
    error = "the terminal host needs standard input and output to be a terminal";
    return nullptr;
  }
  if (!TerminalCanAddress()) {
    error = "the terminal host needs a terminal that can move its cursor (TERM is unset or dumb)";
    return nullptr;
  }
  return MakeTerminalHost(options, font);
}

std::unique_ptr<Host> OpenPage(const ReaderOptions&, std::string& error) {
  error = "the web host runs in a browser: ./run.sh --host=web builds the page and opens it";
  return nullptr;
}

std::unique_ptr<Host> OpenAutomatic(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  if (std::unique_ptr<Host> window = OpenWindowHostOnDesktop(options)) return window;
  if (OnTerminal() && TerminalCanAddress()) return MakeTerminalHost(options, font);
  error = "no display could be opened and standard input and output are not a terminal;"
          " run it on a desktop or in a terminal, or give --host=headless with a key script";
  return nullptr;
}

int PassExitStatus(int status) { return status; }
