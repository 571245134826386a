/*
 * Builds the window host in two steps, SDL's video first and then the window, and wraps both with
 * the host that draws through them. The two entry points differ in which displays they accept and
 * in whether the caller hears why it failed. Either step failing gives null, and whatever was
 * started by then is released by its owner.
 */
#include "hosts/window/open_window_host.h"

#include "hosts/window/sdl_video.h"
#include "hosts/window/sdl_window_screen.h"
#include "hosts/window/window_host.h"
#include "pc/working_directory.h"

namespace {
// Owns what the window host draws through, in the order they must go.
class DesktopWindowHost : public Host {
 public:
  // host_ is built on *screen_, so screen_ has to be non-null and initialised first; the mouse is
  // on unless the options say otherwise.
  DesktopWindowHost(std::unique_ptr<SdlVideo> video, std::unique_ptr<SdlWindowScreen> screen,
                    const ReaderOptions& options, const ProgramFont& font)
      : video_(std::move(video)),
        screen_(std::move(screen)),
        host_(*screen_, {options.mouse.value_or(true), WorkingDirectory(), font}) {}

  bool HasMouse() const override { return host_.HasMouse(); }
  bool UsesVirtualClock() const override { return host_.UsesVirtualClock(); }
  void Present(Machine& machine) override { host_.Present(machine); }
  void PumpInput(Machine& machine) override { host_.PumpInput(machine); }
  void WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) override {
    host_.WaitForInput(machine, deadline_us);
  }
  void Finish(Machine& machine) override { host_.Finish(machine); }

 private:
  // Members are destroyed in reverse order: host_, then the screen it refers to, then SDL's video.
  // Reordering them would leave host_ with a dangling screen or close the video under an open
  // window.
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlWindowScreen> screen_;
  WindowHost host_;
};

std::unique_ptr<Host> WithWindow(std::unique_ptr<SdlVideo> video, const ReaderOptions& options,
                                 const ProgramFont& font, std::string& error) {
  std::unique_ptr<SdlWindowScreen> screen =
      SdlWindowScreen::Open({options.scale, options.fullscreen, options.aspect, options.crt}, error);
  // video is held by value here, so returning null also shuts down the video that was started for
  // this window.
  if (!screen) return nullptr;
  return std::make_unique<DesktopWindowHost>(std::move(video), std::move(screen), options, font);
}
}  // namespace

std::unique_ptr<Host> OpenWindowHost(const ReaderOptions& options, const ProgramFont& font, std::string& error) {
  std::unique_ptr<SdlVideo> video = SdlVideo::Start(SdlVideo::Displays::Any, error);
  if (!video) return nullptr;
  return WithWindow(std::move(video), options, font, error);
}

std::unique_ptr<Host> OpenWindowHostOnDesktop(const ReaderOptions& options, const ProgramFont& font) {
  // Filled by the steps below and dropped, as this caller gets only null.
  std::string error;
  std::unique_ptr<SdlVideo> video = SdlVideo::Start(SdlVideo::Displays::Desktop, error);
  if (!video) return nullptr;
  return WithWindow(std::move(video), options, font, error);
}
