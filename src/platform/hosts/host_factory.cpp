/*
 * Turns the host kind in the options into a Host that the caller owns.
 */
#include "platform/hosts/host_factory.h"

#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/window/open_window_host.h"

std::unique_ptr<Host> MakeHost(const ReaderOptions& options, std::string& error) {
  switch (options.host) {
    case HostKind::Auto:
      // No error text is set when the window fails here; the headless host takes over, without a
      // mouse unless one was asked for.
      if (std::unique_ptr<Host> window = OpenWindowHostOnDesktop(options)) return window;
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Headless:
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Window:
      return OpenWindowHost(options, error);
    case HostKind::Terminal:
      error = "the terminal host is not available in this build";
      return nullptr;
  }
  return nullptr;
}
