#pragma once
#include <memory>
#include <string>

// SDL's video subsystem, held for as long as a window host lives.
class SdlVideo {
 public:
  enum class Displays {
    Any,      // any display a person sees, a console's graphics included
    Desktop,  // only a desktop's (X11, Wayland, ...): the automatic choice must
              // not take over a console's graphics from a remote login
  };
  // A driver of that kind, or whichever SDL_VIDEODRIVER names (SDL's dummy
  // and offscreen drivers only so). Null with the reason when none opens.
  static std::unique_ptr<SdlVideo> Start(Displays displays, std::string& error);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  SdlVideo() = default;
};
