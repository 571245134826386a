/*
 * Carries frames, events and texts between the program and the page's script. Each method hands
 * plain numbers and pointers into the program's memory to a small JavaScript function, which reads
 * or fills them there. Showing, taking events and waiting use Module.ormPage without a test, so
 * Present must have answered true first; the text calls do nothing when the page has no text view.
 */
#include "hosts/web/browser_page.h"

#include <emscripten.h>

#include <array>

namespace {
// The page's side of each call is Module.ormPage, set up by page/ormnews.js.
EM_JS(int, orm_page_present, (), { return Module.ormPage ? 1 : 0; });

// The script gets a view of the program's memory, not a copy: three bytes a pixel, rows without
// padding. It holds this frame only until the memory is written again.
EM_JS(void, orm_page_show, (const uint8_t* rgb, int width, int height, int x, int y, int changed_width,
                            int changed_height), {
  Module.ormPage.show(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height,
                      { x, y, width: changed_width, height: changed_height });
});

// Fills numbers with kind, shift, ctrl, alt, dx, dy, picture width and
// height, button, down; the strings with code and key.
EM_JS(int, orm_page_take_event, (int32_t* numbers, char* code, char* key, int text_size), {
  const event = Module.ormPage.takeEvent();
  if (!event) return 0;
  const values = [event.kind, event.shift, event.ctrl, event.alt, event.dx, event.dy,
                  event.pictureWidth, event.pictureHeight, event.button, event.down];
  for (let i = 0; i < values.length; ++i) HEAP32[(numbers >> 2) + i] = values[i] | 0;
  stringToUTF8(event.code || "", code, text_size);
  stringToUTF8(event.key || "", key, text_size);
  return 1;
});

// The page's text for assistive technology and the copy chords (page/page_text.js).
EM_JS(void, orm_page_tell, (const char* text, const char* summary, const char* announcement, const char* article), {
  if (globalThis.ormnewsText) {
    // UTF8ToString makes JavaScript strings of the texts here, so the pointers are needed only
    // during the call.
    globalThis.ormnewsText.tell(UTF8ToString(text), UTF8ToString(summary), UTF8ToString(announcement),
                                UTF8ToString(article));
  }
});
EM_JS(void, orm_page_tell_issue, (const char* text, const char* json), {
  if (globalThis.ormnewsText) globalThis.ormnewsText.tellIssue(UTF8ToString(text), JSON.parse(UTF8ToString(json)));
});

// A negative timeout waits for an event only.
EM_ASYNC_JS(void, orm_page_wait, (double timeout_ms), { await Module.ormPage.wait(timeout_ms); });

// stringToUTF8 counts the ending zero byte, so at most 63 bytes of text fit and a longer name is
// cut.
constexpr int kTextSize = 64;  // KeyboardEvent.code and .key are short names or one character
}  // namespace

bool BrowserPage::Present() { return orm_page_present() != 0; }

void BrowserPage::Show(const RgbImage& frame, const FrameRect& changed) {
  orm_page_show(frame.rgb.data(), frame.width, frame.height, changed.x, changed.y, changed.width, changed.height);
}

std::optional<PageEvent> BrowserPage::TakeEvent() {
  // The order of these ten numbers is fixed by the `values` list in orm_page_take_event; a change
  // to one needs the same change here. The script's `| 0` makes true 1 and a missing field 0.
  std::array<int32_t, 10> numbers{};
  std::array<char, kTextSize> code{}, key{};
  if (orm_page_take_event(numbers.data(), code.data(), key.data(), kTextSize) == 0) return std::nullopt;
  PageEvent event;
  // The page's kind numbers must agree with the values of PageEvent::Kind, as the cast checks
  // nothing.
  event.kind = static_cast<PageEvent::Kind>(numbers[0]);
  event.shift = numbers[1] != 0;
  event.ctrl = numbers[2] != 0;
  event.alt = numbers[3] != 0;
  event.dx = numbers[4];
  event.dy = numbers[5];
  event.picture_width = numbers[6];
  event.picture_height = numbers[7];
  event.button = numbers[8];
  event.down = numbers[9] != 0;
  event.code = code.data();
  event.key = key.data();
  return event;
}

void BrowserPage::Tell(const std::string& screen_text, const std::string& summary,
                       const std::string& announcement, const std::string& article) {
  orm_page_tell(screen_text.c_str(), summary.c_str(), announcement.c_str(), article.c_str());
}

// The JSON has to be well formed: JSON.parse throws on anything else.
void BrowserPage::TellIssue(const std::string& text, const std::string& json) {
  orm_page_tell_issue(text.c_str(), json.c_str());
}

void BrowserPage::Wait(std::optional<uint64_t> timeout_us) {
  // The page counts in milliseconds: 2500 microseconds become 2.5, and no timeout becomes -1.
  orm_page_wait(timeout_us ? static_cast<double>(*timeout_us) / 1000.0 : -1.0);
}
