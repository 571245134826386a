#include <emscripten.h>

#include "hosts/headless/headless_host.h"
#include "app/host_factory.h"
#include "hosts/place/place_host.h"
#include "hosts/web/browser_page.h"
#include "hosts/web/web_host.h"

namespace {
// The page keeps its address on the place being read, and the place itself.
EM_JS(void, orm_page_place, (const char* place), { Module.ormPage.place(UTF8ToString(place)); });
void TellPagePlace(const std::string& place) { orm_page_place(place.c_str()); }

// The web host draws into the one page the reader runs in.
class PageHost : public WebHost {
 public:
  PageHost(bool mouse, const ProgramFont& font) : WebHost(page_, mouse, font) {}

 private:
  BrowserPage page_;
};
}  // namespace

std::unique_ptr<Host> MakeHost(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  switch (options.host) {
    case HostKind::Headless:
      return std::make_unique<HeadlessHost>(options.mouse.value_or(false));
    case HostKind::Auto:
    case HostKind::Web:
      if (!BrowserPage::Present()) {
        error = "this build of the reader has no page to draw in here; give --host=headless with a key script";
        return nullptr;
      }
      SetPlaceListener(&TellPagePlace);
      return std::make_unique<PageHost>(options.mouse.value_or(true), font);
    case HostKind::Window:
    case HostKind::Terminal:
      error = "this build of the reader has no window or terminal host; give --host=headless";
      return nullptr;
  }
  return nullptr;
}

std::optional<int> OpenPageElsewhere(const ReaderOptions&, std::ostream&, std::ostream&) { return std::nullopt; }

int PassExitStatus(int status) {
  // The stack may have been unwound by a wait since main() was entered, and
  // with it the return to main's caller: end the process here.
  emscripten_force_exit(status);
  return status;
}
