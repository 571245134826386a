#include "platform/hosts/host_factory.h"

#include "platform/hosts/headless/headless_host.h"

std::unique_ptr<Host> MakeHost(const ReaderOptions& options, std::string& error) {
  switch (options.host) {
    case HostKind::Auto:
    case HostKind::Headless:
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Window:
      error = "the window host is not available in this build";
      return nullptr;
    case HostKind::Terminal:
      error = "the terminal host is not available in this build";
      return nullptr;
  }
  return nullptr;
}
