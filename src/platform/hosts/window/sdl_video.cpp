#include "platform/hosts/window/sdl_video.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 4> kDesktopDrivers = {"x11", "wayland", "cocoa", "windows"};
static_assert(kDesktopDrivers.size() == 4);

bool IsDesktopDriver(std::string_view name) {
  for (std::string_view desktop : kDesktopDrivers) {
    if (desktop == name) return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::Start(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display for the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlVideo>(new SdlVideo());
}

std::unique_ptr<SdlVideo> SdlVideo::StartOnDesktop() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked == nullptr || *asked == '\0') {
    // Only desktop drivers, in SDL's own order of preference.
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const char* name = SDL_GetVideoDriver(i);
      if (name == nullptr || !IsDesktopDriver(name)) continue;
      if (!drivers.empty()) drivers += ',';
      drivers += name;
    }
    if (drivers.empty()) return nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  std::string error;
  std::unique_ptr<SdlVideo> video = Start(error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return video;
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last user also closes what SDL opened besides (the session bus).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

#if defined(__SANITIZE_ADDRESS__)
// The checked build's leak report: the session bus library SDL opens keeps a
// buffer until dbus_shutdown(), which SDL leaves to the application.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
