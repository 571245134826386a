#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "hosts/display/vga_rasteriser.h"

// What the page hands the reader: a key, the mouse moved or pressed, or a
// finger's tap or vertical swipe on the screen.
struct PageEvent {
  enum class Kind : uint8_t { Key, MouseMotion, MouseButton, Tap, Swipe };
  Kind kind = Kind::Key;
  // Key: KeyboardEvent.code and .key, and the modifiers (AltGr is neither).
  std::string code, key;
  bool shift = false, ctrl = false, alt = false;
  // MouseMotion, in CSS pixels of the picture as shown, which is
  // picture_width x picture_height of them.
  int dx = 0, dy = 0, picture_width = 1, picture_height = 1;
  // MouseButton: 0 left, 1 right.
  int button = 0;
  bool down = false;
  // Tap: the text cell under the finger (dx, dy as column and row, from 0);
  // Swipe: dy text rows the finger went down (up: negative).
};

// A part of a frame, in frame pixels.
struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The page the web host draws into and takes events from: the browser's,
// or a test's fake.
class WebPage {
 public:
  virtual ~WebPage() = default;
  // That part of the frame changed; the rest is on the canvas already,
  // unless the frame's size changed.
  virtual void Show(const RgbImage& frame, const FrameRect& changed) = 0;
  virtual std::optional<PageEvent> TakeEvent() = 0;
  // Gives control back to the browser until an event arrives or the time
  // is up (none: until an event). Nothing spins meanwhile.
  virtual void Wait(std::optional<uint64_t> timeout_us) = 0;
  // The screen's text changed (25 lines of UTF-8, none for a picture), what
  // it shows in a few words, what to announce of the change (may be empty),
  // and the whole of the article on the screen (empty where there is none).
  virtual void Tell(const std::string& /*screen_text*/, const std::string& /*summary*/,
                    const std::string& /*announcement*/, const std::string& /*article*/) {}
  // The issue the reader reads, as `ormtool text` gives it and as JSON
  // for the page's text view (issue_for_page.h); once a run.
  virtual void TellIssue(const std::string& /*text*/, const std::string& /*json*/) {}
};
