/*
 * Runs the emulated machine against a web page: frames and screen text go out, page events come
 * in. Drawing is paced by pacing_, which says what changed and is told once it has been drawn.
 * Keys and mouse events reach the machine as they are taken, while the keys of a gesture queue in
 * typing_ until the program looks at the keyboard. The text goes to the page when the program
 * waits for input and once more at the end.
 */
#include "hosts/web/web_host.h"

#include <algorithm>

#include "pc/clock.h"
#include "hosts/display/screenshot.h"
#include "hosts/text/article_on_screen.h"
#include "hosts/text/screen_text.h"
#include "hosts/web/browser_keys.h"
#include "hosts/web/issue_for_page.h"
#include "hosts/web/touch_gestures.h"
#include "pc/machine.h"
#include "pc/mouse_input.h"
#include "pc/video_mode.h"

void WebHost::Present(Machine& machine) {
  const uint64_t now_us = machine.clock.NowUs();
  // Nothing is due on many calls; pacing_ then keeps its state and the page is left alone.
  if (const std::optional<FrameChange> change = pacing_.Due(machine, now_us)) {
    Draw(machine, now_us, *change);
    pacing_.Drawn(machine, now_us);
  }
}

void WebHost::Draw(Machine& machine, uint64_t now_us, const FrameChange& change) {
  const RasterInput input = FrameWatch::Input(machine, now_us);
  if (change.whole || change.dac) {
    RasteriseFrame(input, frame_);
    page_.Show(frame_, {0, 0, frame_.width, frame_.height});
  } else {
    // Runs of changed text rows, each drawn in one piece; the page is given
    // only the columns that changed in them (the spinner's two cells, not
    // its rows).
    for (const FrameChange::RowRun run : change.RowRuns()) {
      // Starts as an empty range, turned inside out, so that the first row's min and max set both
      // ends.
      int first_column = kTextColumns, end_column = 0;
      for (int row = run.first; row < run.end; ++row) {
        first_column = std::min<int>(first_column, change.rows[row].first);
        end_column = std::max<int>(end_column, change.rows[row].end);
      }
      // The rows are rasterised at full width into frame_; only the rectangle handed to Show is
      // narrowed. Changes in columns 10 to 12 of one row and 40 to 41 of the next give one
      // rectangle over both rows, from the first of these columns to the last.
      RasteriseTextRows(input, run.first, run.end, frame_);
      page_.Show(frame_, {first_column * kTextCellWidth, run.first * kTextCellHeight,
                          (end_column - first_column) * kTextCellWidth, (run.end - run.first) * kTextCellHeight});
    }
  }
}

void WebHost::PumpInput(Machine& machine) { DrainEvents(machine); }

void WebHost::InputWanted(Machine& machine, InputSource source) {
  // One key for each look, oldest first; the rest stay queued for the looks that follow.
  if (source != InputSource::Keyboard || typing_.empty()) return;
  machine.DeliverKey(typing_.front());
  typing_.pop_front();
}

bool WebHost::DrainEvents(Machine& machine) {
  bool input = false;
  while (const std::optional<PageEvent> event = page_.TakeEvent()) {
    // Handle stands before the || so that it runs for each event; the other way round, the first
    // input would short-circuit it and later events would be taken and lost.
    input = Handle(machine, *event) || input;
  }
  return input;
}

bool WebHost::Handle(Machine& machine, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::Key: {
      const std::optional<KeyPair> pair =
          BiosKeyForBrowser({event.code, event.key, event.shift, event.ctrl, event.alt});
      if (!pair) return false;
      machine.DeliverKey(*pair);
      return true;
    }
    case PageEvent::Kind::MouseMotion: {
      if (!mouse_) return false;
      const MouseMotionScaler::Mickeys mickeys =
          mouse_motion_.Convert(event.dx, event.dy, event.picture_width, event.picture_height);
      // A movement that comes to zero mickeys both ways does not count as input.
      if (mickeys.x == 0 && mickeys.y == 0) return false;
      MouseMotionMickeys(machine, mickeys.x, mickeys.y);
      return true;
    }
    case PageEvent::Kind::MouseButton:
      if (!mouse_ || event.button < 0 || event.button > 1) return false;
      MouseButtonChange(machine, event.button, event.down);
      return true;
    case PageEvent::Kind::Tap:
    case PageEvent::Kind::Swipe: {
      // The gesture is read against the screen as it is now, not as it will be once keys already
      // queued have been typed.
      const std::vector<KeyPair> keys = GestureKeys(machine, event);
      typing_.insert(typing_.end(), keys.begin(), keys.end());
      return !keys.empty();
    }
  }
  return false;
}

void WebHost::TellText(const Machine& machine) {
  const std::span<const uint8_t> cells = TextCells(machine);
  // The mode is compared too, since the same cells can stand in text memory under another mode.
  if (machine.video.mode == told_mode_ && std::equal(cells.begin(), cells.end(), cells_told_.begin())) return;
  told_mode_ = machine.video.mode;
  std::copy(cells.begin(), cells.end(), cells_told_.begin());
  if (!issue_told_) {
    // Set before the lookup, so a run without an issue is not searched for again at each wait.
    issue_told_ = true;
    issue_ = IssueOfTheRun();
    if (issue_) page_.TellIssue(IssueAsText(*issue_), IssueJson(*issue_));
  }
  const ScreenAnnouncer::Screen screen{machine.video.mode, {cells, FontName(font_, machine) == "program"}};
  // Look comes before the text comparison because it may have something to announce when the
  // characters are the same.
  const std::optional<std::string> announcement = announcer_.Look(screen);
  const std::string text = screen.mode == kGraphicsMode ? std::string() : JoinedRows(ScreenTextRows(screen.text));
  if (!announcement && text == text_told_) return;
  text_told_ = text;
  const ItemText* article = issue_ && !text.empty() ? ArticleOnScreen(*issue_, screen.text) : nullptr;
  page_.Tell(text, announcer_.Summary(), announcement.value_or(""), article ? ItemAsText(*article) : std::string());
}

void WebHost::WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) {
  // The program waits for a key: what it drew is what a reader reads.
  TellText(machine);
  WaitPaced(machine, pacing_, *this, deadline_us);
}

void WebHost::Finish(Machine& machine) {
  // The screen stays as the program left it, cursor and blinking characters
  // shown, as in a screenshot.
  frame_ = RasteriseMachine(machine);
  page_.Show(frame_, {0, 0, frame_.width, frame_.height});
  TellText(machine);
  // Comes after the last drawing, so that pacing_ settles on the finished picture.
  pacing_.Settle();
}
