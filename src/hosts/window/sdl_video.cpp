#include "hosts/window/sdl_video.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {
// Drivers that show nothing to anyone; SDL would otherwise fall back on them
// where there is no display, and a reader nobody sees would wait for keys.
constexpr auto kInvisibleDrivers = std::to_array<std::string_view>({"offscreen", "dummy", "evdev"});
// Drivers that draw on a console's own graphics.
constexpr auto kConsoleDrivers = std::to_array<std::string_view>({"KMSDRM", "RPI"});

// Wayland's client library cannot connect without a session's runtime
// directory, and says so on standard error when tried.
bool CouldReachWayland() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0';
}

template <size_t N>
bool Listed(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view listed : names) {
    if (listed == name) return true;
  }
  return false;
}

// The drivers of that kind built into SDL, in SDL's order of preference.
std::string DriversFor(SdlVideo::Displays displays) {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (Listed(kInvisibleDrivers, name)) continue;
    if (displays == SdlVideo::Displays::Desktop && Listed(kConsoleDrivers, name)) continue;
    if (std::string_view(name) == "wayland" && !CouldReachWayland()) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}
}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::Start(Displays displays, std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool chosen_by_user = asked != nullptr && *asked != '\0';
  if (!chosen_by_user) {
    const std::string drivers = DriversFor(displays);
    if (drivers.empty()) {
      error = "cannot open a window: this SDL has no display driver";
      return nullptr;
    }
    // SDL takes a variable set empty over a hint of normal priority, and
    // then tries every driver, those that show nothing too.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(),
                            asked != nullptr ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!chosen_by_user) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    error = std::string("cannot open a window: no display could be opened (") + SDL_GetError() +
            "); the reader needs a desktop, or --host=terminal or --host=headless";
    return nullptr;
  }
  return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last user also closes what SDL opened besides (the session bus).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// gcc says it builds with the address checker by a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORM_ADDRESS_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORM_ADDRESS_CHECKED)
// The checked build's leak report: the session bus library SDL opens keeps a
// buffer until dbus_shutdown(), which SDL leaves to the application.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
