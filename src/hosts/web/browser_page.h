#pragma once
#include "hosts/web/web_page.h"

// The page the reader runs in: its canvas and the events the page's script
// (page/ormnews.js) queues for it. Waits are asynchronous calls that give
// control back to the browser (ASYNCIFY).
class BrowserPage : public WebPage {
 public:
  // Whether the reader runs in a page that has set itself up for it.
  static bool Present();

  void Show(const RgbImage& frame, const FrameRect& changed) override;
  std::optional<PageEvent> TakeEvent() override;
  void Wait(std::optional<uint64_t> timeout_us) override;
  void Tell(const std::string& screen_text, const std::string& summary, const std::string& announcement,
            const std::string& article) override;
  void TellIssue(const std::string& text, const std::string& json) override;
};
