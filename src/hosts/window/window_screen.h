#pragma once
#include <span>
#include <string>

#include "hosts/display/vga_rasteriser.h"
#include "hosts/window/picture_layout.h"

// What the window host draws through: the desktop window, or a test's fake.
class WindowScreen {
 public:
  virtual ~WindowScreen() = default;
  // Puts the changed areas of the frame (in frame pixels), in the palette's
  // colours, on the screen; the rest is taken to be on it already, in the
  // last call's colours (a new palette recolours it), unless the window
  // changed since the last call: then all of it is drawn.
  virtual void Show(const IndexedImage& frame, const DacPalette& palette,
                    std::span<const PictureRect> changed) = 0;
  // The window was resized, exposed or switched: the next Show draws it all.
  virtual void Invalidate() = 0;
  virtual void ToggleFullscreen() = 0;
  // Grabbed, the pointer is hidden and held in the window, and moves the
  // mouse by relative motion without end.
  virtual void SetPointerGrab(bool grab) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Puts UTF-8 text on the desktop's clipboard; false where it cannot.
  virtual bool SetClipboardText(const std::string& /*text*/) { return false; }
  // Where the picture lies, in the window coordinates of mouse events.
  virtual PictureRect Picture() const = 0;
  virtual void Close() = 0;
  // The descriptor the display's events arrive on, so that a wait can end
  // to the microsecond; -1 where there is none to wait on.
  virtual int EventDescriptor() const { return -1; }
};
