/*
 * Opens the host the options name: the headless one is made here, without a mouse unless asked
 * for, and the others come from the build's own openers.
 */
#include "app/host_factory.h"

#include "app/build_hosts.h"
#include "hosts/headless/headless_host.h"

std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  switch (options.host) {
    case HostKind::Auto:
      return OpenAutomatic(options, font, error);
    case HostKind::Headless:
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Window:
      return OpenWindow(options, font, error);
    case HostKind::Terminal:
      return OpenTerminal(options, font, error);
    case HostKind::Web:
      return OpenPage(options, font, error);
  }
  // Reached only when no case matches; error is left as it came.
  return nullptr;
}
