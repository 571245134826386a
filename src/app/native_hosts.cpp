/*
 * Opens the host a native build shows the reader in: a window, the terminal, or for --host=web the
 * desktop's browser. The openers report failure by a null host and a sentence in error;
 * OpenAutomatic tries a window first and falls back to the terminal. OpenPageElsewhere comes
 * before them, since RunReader ends the run when it gives a status and makes a host only when it
 * gives none.
 */
#include "app/build_hosts.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "app/host_factory.h"
#include "app/installed_files.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/window/open_window_host.h"

namespace {
// Both ends are needed: keys are read from standard input and the screen is drawn on standard
// output, so a pipe on either rules the terminal out.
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
  terminal.codeset = CodesetOfEnvironment();
  return std::make_unique<TerminalHost>(terminal);
}

bool OnDesktop() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Hands the page to the desktop's opener, as its own argument: no shell
// reads the path.
bool OpenInBrowser(const std::string& page) {
  std::string opener = "xdg-open";
  // The argument array takes char*, so the opener's name sits in a writable string and the page's
  // constness is cast away.
  char* const arguments[] = {opener.data(), const_cast<char*>(page.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) != 0) return false;
  int status = 0;
  // Waiting reaps the child and gets its status; a signal that interrupts the wait only starts it
  // again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // An opener that was killed or ended with a nonzero status counts as a failure, and the caller
  // then prints the page's path.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

// Gives nothing when a host is still to be opened, else the status the run ends with: 0 with the
// page opened or named, 64 when there is none.
std::optional<int> OpenPageElsewhere(const ReaderOptions& options, std::ostream& out, std::ostream& err) {
  constexpr int kUsageStatus = 64;
  if (options.host != HostKind::Web) return std::nullopt;
  const InstalledFiles files = FindInstalledFiles();
  if (files.web_page.empty()) {
    err << "ormnews: "
        << (files.sample_issue.empty() ? "the web page has not been built: ./run.sh --host=web builds it and opens it"
                                       : "this installation has no web page: it was built without emscripten")
        << "\n";
    return kUsageStatus;
  }
  if (options.issue_path) {
    out << "The page reads the issue it carries; to read " << *options.issue_path
        << ", drop it on the page or pick it with \"Open an issue\u2026\".\n";
  }
  // A browser refuses to start as root, so root is told where the page is.
  if (geteuid() != 0 && OnDesktop() && OpenInBrowser(files.web_page)) return 0;
  out << "The page is " << files.web_page << ": open it in a browser (it needs no server).\n";
  return 0;
}

std::unique_ptr<Host> OpenWindow(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  return OpenWindowHost(options, font, error);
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

std::unique_ptr<Host> OpenPage(const ReaderOptions&, const ProgramFont&, std::string& error) {
  error = "the web host runs in a browser: ormnews --host=web opens the page";
  return nullptr;
}

std::unique_ptr<Host> OpenAutomatic(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  // A window that fails gives no sentence here, so the errors below begin by saying that no
  // display could be opened.
  if (std::unique_ptr<Host> window = OpenWindowHostOnDesktop(options, font)) return window;
  if (!OnTerminal()) {
    error =
        "no display could be opened and standard input and output are not a terminal;"
        " run it on a desktop or in a terminal, or give --host=headless with a key script";
    return nullptr;
  }
  if (!TerminalCanAddress()) {
    error =
        "no display could be opened and the terminal cannot move its cursor (TERM is unset or dumb);"
        " run it on a desktop or in a terminal that can, or give --host=headless with a key script";
    return nullptr;
  }
  return MakeTerminalHost(options, font);
}

int PassExitStatus(int status) { return status; }
