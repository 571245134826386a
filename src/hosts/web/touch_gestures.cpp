/*
 * Reads a tap or vertical swipe against the screen as it stands and returns the key presses it
 * amounts to. Moves are relative: the distance from the highlighted entry to the tapped one
 * becomes a run of arrow keys, so without a highlight there is nothing to count from.
 */
#include "hosts/web/touch_gestures.h"

#include <cstdlib>

#include "hosts/place/menu_screen.h"
#include "hosts/web/browser_keys.h"
#include "pc/pc_facts.h"
#include "pc/video_mode.h"

namespace {
// The result is dereferenced unchecked, so pass only codes that BiosKeyForBrowser has a pair for.
KeyPair Key(const char* code) { return *BiosKeyForBrowser({code, code, false, false, false}); }

void Repeat(std::vector<KeyPair>& keys, int count, const char* forward, const char* back) {
  for (int i = 0; i < std::abs(count); ++i) keys.push_back(Key(count > 0 ? forward : back));
}
}  // namespace

std::vector<KeyPair> GestureKeys(const Machine& machine, const PageEvent& gesture) {
  std::vector<KeyPair> keys;
  if (machine.video.mode == kGraphicsMode) {
    if (gesture.kind == PageEvent::Kind::Tap) keys.push_back(Key("Enter"));
    return keys;
  }
  const std::span<const uint8_t> cells = TextCells(machine);
  if (gesture.kind == PageEvent::Kind::Swipe) {
    // The finger going up takes the text up: further down the article.
    if (menu_screen::ShowsArticle(cells)) Repeat(keys, -gesture.dy, "ArrowDown", "ArrowUp");
    return keys;
  }
  if (gesture.kind != PageEvent::Kind::Tap || gesture.dx < 0 || gesture.dx >= kTextColumns || gesture.dy < 0 ||
      gesture.dy >= kTextRows) {
    return keys;
  }
  const std::optional<int> section = menu_screen::HighlightedSection(cells);
  // With no highlighted section, a tap on the bar falls through to the item test.
  if (const std::optional<int> tapped = menu_screen::SectionAt(cells, gesture.dx, gesture.dy); tapped && section) {
    Repeat(keys, *tapped - *section, "ArrowRight", "ArrowLeft");
  } else if (const std::optional<int> item = menu_screen::ItemAt(cells, gesture.dx, gesture.dy)) {
    if (const std::optional<int> highlighted = menu_screen::HighlightedItem(cells)) {
      // From item 2 to item 5 this gives three ArrowDown, then Enter; a tap on the highlighted
      // item gives Enter alone.
      Repeat(keys, *item - *highlighted, "ArrowDown", "ArrowUp");
      keys.push_back(Key("Enter"));
    }
  }
  return keys;
}
