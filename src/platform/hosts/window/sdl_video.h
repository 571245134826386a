#pragma once
#include <memory>
#include <string>

// SDL's video subsystem, held for as long as a window host lives.
class SdlVideo {
 public:
  // Any driver SDL can open. Null with SDL's reason when none opens.
  static std::unique_ptr<SdlVideo> Start(std::string& error);
  // Only a desktop's display (X11, Wayland, ...), or the driver the user names
  // in SDL_VIDEODRIVER: the automatic choice must not take over a console's
  // graphics from a remote login. Null when there is none.
  static std::unique_ptr<SdlVideo> StartOnDesktop();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  SdlVideo() = default;
};
