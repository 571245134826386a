#include <emscripten.h>

#include "app/build_hosts.h"
#include "app/host_factory.h"
#include "hosts/place/place_host.h"
#include "hosts/web/browser_page.h"
#include "hosts/web/web_host.h"

namespace {
// The page keeps its address on the place being read, and the place itself.
EM_JS(void, orm_page_place, (const char* place), { Module.ormPage.place(UTF8ToString(place)); });
void TellPagePlace(const std::string& place) { orm_page_place(place.c_str()); }

// The one page the reader runs in, made before the web host that draws
// into it: a base listed first is constructed first.
struct ThePage {
  BrowserPage page;
};

class PageHost : private ThePage, public WebHost {
 public:
  PageHost(bool mouse, const ProgramFont& font) : WebHost(page, mouse, font) {}
};

constexpr const char* kNoWindowOrTerminal =
    "this build of the reader has no window or terminal host; give --host=headless";
}  // namespace

std::unique_ptr<Host> OpenWindow(const ReaderOptions&, const ProgramFont&, std::string& error) {
  error = kNoWindowOrTerminal;
  return nullptr;
}

std::unique_ptr<Host> OpenTerminal(const ReaderOptions&, const ProgramFont&, std::string& error) {
  error = kNoWindowOrTerminal;
  return nullptr;
}

std::unique_ptr<Host> OpenPage(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  if (!BrowserPage::Present()) {
    error = "this build of the reader has no page to draw in here; give --host=headless with a key script";
    return nullptr;
  }
  SetPlaceListener(&TellPagePlace);
  return std::make_unique<PageHost>(options.mouse.value_or(true), font);
}

std::unique_ptr<Host> OpenAutomatic(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  return OpenPage(options, font, error);
}

std::optional<int> OpenPageElsewhere(const ReaderOptions&, std::ostream&, std::ostream&) { return std::nullopt; }

int PassExitStatus(int status) {
  // The stack may have been unwound by a wait since main() was entered, and
  // with it the return to main's caller: end the process here.
  emscripten_force_exit(status);
  return status;
}
