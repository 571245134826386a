/*
 * Shows the machine's screen on a terminal and feeds what is typed there back to the machine. Draw
 * asks the pacing whether a frame is due, then paints text, a picture or a notice that the
 * terminal is too small; showing_ remembers which of them is on the screen, so that the next one
 * knows what to clear away. Input bytes gather in input_ until DeliverInput parses them into keys,
 * mouse events and answers to the host's queries, and those answers can change how later frames
 * are drawn. EnsureStarted has to come before the rest, and Finish gives the terminal back.
 */
#include "hosts/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "hosts/input/key_table.h"
#include "hosts/display/draw_pacing.h"
#include "hosts/display/screenshot.h"
#include "hosts/terminal/terminal_sequences.h"
#include "hosts/terminal/text_viewport.h"
#include "hosts/display/vga_rasteriser.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/mouse_input.h"
#include "pc/pc_facts.h"
#include "pc/program_exit.h"
#include "pc/video_mode.h"

namespace {
// A lone Esc is the Esc key once this long has passed without the rest of
// a sequence.
constexpr uint64_t kEscapeTimeoutUs = 50'000;
// One cell of mouse travel counts as this many of the driver's pixels, across and down alike.
constexpr int kPixelsPerCell = 8;
constexpr std::size_t kReadChunkBytes = 4096;
// The shell's convention for a process ended by a signal: 128 plus its number.
constexpr int kHangUpStatus = 128 + SIGHUP;
// What is kept of what is typed while the terminal is too small: a few
// hundred keys; more is dropped, and the notice says so.
constexpr std::size_t kHeldInputBytes = 1024;

using sequence::kBeginSynchronized, sequence::kClearScreen, sequence::kEndSynchronized,
    sequence::kHideCursor, sequence::kShowCursor;

// DECSCUSR: 1 blinking block, 3 blinking underline, as the VGA's cursor
// covers most of the cell or only its foot.
int CursorShape(const VideoState& video) { return video.cursor_start < 8 ? 1 : 3; }
// The space before the q belongs to the sequence; without it the terminal reads another command.
void AppendCursorStyle(std::string& out, int style) {
  out += "\x1b[";
  out += std::to_string(style);
  out += " q";
}

// Breaks at spaces, counting bytes, which suits ASCII text only. A word longer than the width gets
// a line to itself and is not split, so the caller must cut it. At width 4, "a bb ccc" gives "a
// bb" and "ccc".
std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const auto end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

// Gives nothing when the call fails or a side is zero, so callers can divide by the size. The
// cell's size in pixels is set only if the terminal reports its pixels; else it keeps its default.
std::optional<TerminalSize> QueryTerminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return std::nullopt;
  }
  TerminalSize result;
  result.columns = size.ws_col;
  result.rows = size.ws_row;
  if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
    result.cell = {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
  }
  return result;
}

// The painter takes its depth from capabilities_, so capabilities_ must be declared before
// painter_ in the class: members are initialised in the order of declaration, not of this list.
TerminalHost::TerminalHost(const TerminalHostOptions& options)
    : session_(options.input_fd, options.output_fd, options.mouse),
      environment_(options.environment),
      capabilities_(CapabilitiesFromEnvironment(options.environment)),
      font_(options.font),
      mouse_(options.mouse),
      codeset_(options.codeset),
      painter_(capabilities_.depth) {
  painter_.UseBackgroundErase(capabilities_.background_erase);
}

void TerminalHost::EnsureStarted() {
  if (started_) return;
  // Set before the start is tried: a start that throws is not tried again, and Finish still
  // restores the session.
  started_ = true;
  std::string error;
  if (!session_.Start(error)) throw HostCannotStart{"cannot start the terminal: " + error};
  const std::string queries = CapabilityQueries(environment_);
  // The answers are not waited for. They arrive among the typed bytes, and DeliverInput takes them
  // in; until then the environment's guesses hold.
  WriteAll(session_.output_fd(), queries.data(), queries.size());
  MeasureTerminal();
}

// Also the way to start the display afresh: whatever was known of the screen is dropped, even if
// the size is the same. When the size cannot be read, the last known one stays.
void TerminalHost::MeasureTerminal() {
  if (const auto size = QueryTerminalSize(session_.output_fd())) {
    terminal_columns_ = size->columns;
    terminal_rows_ = size->rows;
    cell_size_ = size->cell;
  }
  placement_.terminal_columns = terminal_columns_;
  placement_.terminal_rows = terminal_rows_;
  // The spare columns are halved, so 40 of them put the screen 20 in; a terminal that is too
  // narrow gives 0, not a negative place.
  placement_.left = std::max(0, (terminal_columns_ - kTextColumns) / 2);
  // Fewer rows than the screen's: the band of it that matters, chosen anew
  // with the next frame.
  first_row_shown_ = FollowTextViewport(0, terminal_rows_, kAllTextRows, std::nullopt);
  // A negative top moves the band's first row to the terminal's first: with the band starting at
  // row 3, top is -3 and row 3 lands on row 0.
  placement_.top = terminal_rows_ >= kTextRows ? (terminal_rows_ - kTextRows) / 2 : -first_row_shown_;
  painter_.Place(placement_);
  showing_ = Showing::Nothing;
  pacing_.Forget();
  // The old cell was counted from the old placement. Without it, the next mouse report only sets
  // the position and causes no jump.
  mouse_cell_.reset();
  status_unshown_ = !status_.empty();
}

// Writes the text at once and keeps it in status_, since a new measurement calls for writing it
// again. When it returns false, the former status is untouched.
bool TerminalHost::ShowStatus(const std::string& text) {
  // Until the start has measured the terminal, it has no row below the screen.
  if (placement_.top + kTextRows >= terminal_rows_) return false;
  // The text names files and quotes what they hold: only printable
  // characters reach the terminal, and no more than its width.
  std::string shown;
  // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) add nothing. The loop stops
  // only where a character starts, so none is cut in half.
  int columns = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool starts_character = (byte & 0xC0) != 0x80;
    if (starts_character && columns == terminal_columns_) break;
    if (starts_character) ++columns;
    if (byte < 0x20 || byte == 0x7F) {
      shown += '?';
    } else if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      shown += '?';  // a C1 control
      ++at;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  status_ = std::move(shown);
  status_unshown_ = true;
  std::string frame;
  AppendStatusLine(frame);
  WriteAll(session_.output_fd(), frame.data(), frame.size());
  return true;
}

void TerminalHost::AppendStatusLine(std::string& frame) {
  if (!status_unshown_) return;
  status_unshown_ = false;
  // The pen is reset before the line is erased, as erased cells may take the current background.
  // Terminal rows count from 1, hence the + 1.
  frame += "\x1b[0m\x1b[" + std::to_string(placement_.top + kTextRows + 1) + ";1H\x1b[2K" + status_;
  // The next frame puts the pen and the cursor back.
  painter_.ForgetPenAndCursor();
  cursor_shown_.reset();
  // The text screen needs another frame to put its cursor back; a picture or the notice shows
  // none.
  if (showing_ == Showing::Text) pacing_.Forget();
}

// A continued process cannot rely on what the terminal shows, or on its size, so it resumes the
// session and measures again. A cursor shape of 0 matches no real style, which makes the next text
// frame set it anew.
void TerminalHost::HandleSignals() {
  const TerminalSession::Signals signals = session_.TakeSignals();
  if (signals.continued) {
    session_.Resume();
    cursor_shown_.reset();
    cursor_shape_ = 0;
  }
  if (signals.resized || signals.continued) MeasureTerminal();
}

// Wraps the frame in place, so that a terminal with synchronized output shows it in one go and not
// half painted.
void TerminalHost::Send(std::string& frame) {
  if (capabilities_.synchronized_output) {
    frame.insert(0, kBeginSynchronized);
    frame += kEndSynchronized;
  }
  WriteAll(session_.output_fd(), frame.data(), frame.size());
}

void TerminalHost::Present(Machine& machine) {
  EnsureStarted();
  HandleSignals();
  Draw(machine);
}

void TerminalHost::Draw(Machine& machine) {
  const uint64_t now_us = machine.clock.NowUs();
  const std::array<char32_t, 256>* unicode = &FontUnicode(font_, machine);
  // Tables are compared by address, not by content: another table means that the same character
  // codes may look different, so the whole screen is due.
  if (unicode != shown_unicode_) {
    shown_unicode_ = unicode;
    pacing_.Forget();
  }
  const std::optional<FrameChange> change = pacing_.Due(machine, now_us);
  if (!change) return;
  // Taken before the draw, so that what the draw itself leaves unshown (the
  // cursor, after the status line) is forgotten after it.
  pacing_.Drawn(machine, now_us);
  // Graphics mode is tested first: a picture is fitted to whatever size there is, so the notice
  // stands in for text only.
  if (machine.video.mode == kGraphicsMode) {
    DrawPicture(machine);
  } else if (TooSmallForText()) {
    DrawNotice();
  } else {
    DrawText(machine, *change, now_us);
  }
}

void TerminalHost::DrawText(Machine& machine, const FrameChange& change, uint64_t now_us) {
  const VideoState& video = machine.video;
  const auto text = TextCells(machine).first<kTextBytes>();
  // Another look recomposes every row; else only the rows the change names.
  const bool anew = showing_ != Showing::Text || change.whole || change.dac;
  TextRows rows_to_paint = anew ? kAllTextRows : change.ChangedRows();
  ComposeTextFrame(
      {video, text, ShapesToShow(*shown_unicode_), BlinkVisible(now_us), capabilities_.depth, rows_to_paint},
      next_);
  std::optional<std::pair<int, int>> cursor;
  if (CursorShown(video)) cursor = std::make_pair(video.cursor_row, video.cursor_col);
  const int shape = cursor ? CursorShape(video) : 0;
  if (showing_ != Showing::Text) painter_.Forget();
  if (terminal_rows_ < kTextRows) {
    const std::optional<int> cursor_row = cursor ? std::optional<int>(cursor->first) : std::nullopt;
    // The band follows what was written, not the cursor's or a blink's cells.
    const TextRows written = showing_ != Showing::Text ? kAllTextRows : change.text_rows;
    const int first_row = FollowTextViewport(first_row_shown_, terminal_rows_, written, cursor_row);
    if (first_row != first_row_shown_) {
      // The band moves: all of it is painted anew.
      first_row_shown_ = first_row;
      placement_.top = -first_row;
      painter_.Place(placement_);
      rows_to_paint = kAllTextRows;
    }
  }
  // With neither cells nor cursor to change, nothing is sent. The cursor's shape counts only while
  // there is a cursor.
  const bool cells_current = painter_.UpToDate(next_, rows_to_paint);
  if (cells_current && cursor == cursor_shown_ && (!cursor || shape == cursor_shape_)) return;
  std::string frame;
  if (showing_ == Showing::Picture) frame += PictureRemoval(picture_protocol_);
  // Hidden while cells are painted, lest it be seen running along with them. Resetting
  // cursor_shown_ makes the code below show it again; a move of the cursor alone leaves it
  // visible.
  if (cursor_shown_ && !cells_current) {
    frame += kHideCursor;
    cursor_shown_.reset();
  }
  painter_.Paint(next_, rows_to_paint, frame);
  if (cursor) {
    painter_.MoveTo(cursor->first, cursor->second, frame);
    // Only a style the terminal can be given back is changed.
    if (shape != cursor_shape_ && capabilities_.cursor_style) AppendCursorStyle(frame, shape);
    if (!cursor_shown_) frame += kShowCursor;
  } else if (cursor_shown_) {
    frame += kHideCursor;
  }
  cursor_shown_ = cursor;
  cursor_shape_ = shape;
  showing_ = Showing::Text;
  // Has to follow the assignments above, because it resets cursor_shown_ when it moves the
  // terminal's cursor away to the status row.
  AppendStatusLine(frame);
  if (!frame.empty()) Send(frame);
}

void TerminalHost::DrawPicture(Machine& machine) {
  const PictureProtocol protocol = BestPictureProtocol(capabilities_);
  // Removal goes by the protocol of the picture now on the screen, so picture_protocol_ may take
  // the new value only after this.
  std::string frame(PictureRemoval(picture_protocol_));
  frame += kClearScreen;
  if (cursor_shown_) frame += kHideCursor;
  cursor_shown_.reset();
  const PictureArea area = FitPicture(terminal_columns_, terminal_rows_, cell_size_);
  frame += RenderPicture(RasteriseMachine(machine), area, cell_size_, protocol, capabilities_.depth, codeset_);
  picture_protocol_ = protocol;
  showing_ = Showing::Picture;
  painter_.Forget();
  Send(frame);
}

// Too few columns always count as too small, but rows from kFewestTextRows up to kTextRows do not:
// DrawText then shows a band of the screen.
bool TerminalHost::TooSmallForText() const {
  return terminal_columns_ < kTextColumns || terminal_rows_ < kFewestTextRows;
}

bool TerminalHost::HoldingInput(const Machine& machine) const {
  return machine.video.mode != kGraphicsMode && TooSmallForText();
}

void TerminalHost::DrawNotice() {
  // Drawn once and left alone until MeasureTerminal or a first dropped key sets showing_ back to
  // Nothing.
  if (showing_ == Showing::Notice) return;
  const std::string message =
      "ormnews needs a terminal of at least " + std::to_string(kTextColumns) + "x" +
      std::to_string(kFewestTextRows) + " characters; this one is " + std::to_string(terminal_columns_) +
      "x" + std::to_string(terminal_rows_) + ". Make it larger to go on" +
      (held_input_dropped_ ? "; some keys typed meanwhile were dropped, too many to keep."
                           : ": keys typed meanwhile wait until then.");
  const std::vector<std::string> lines = WrapWords(message, std::max(terminal_columns_, 1));
  std::string frame(PictureRemoval(picture_protocol_));
  frame += kClearScreen;
  if (cursor_shown_) frame += kHideCursor;
  cursor_shown_.reset();
  const int top = std::max(0, (terminal_rows_ - static_cast<int>(lines.size())) / 2);
  // Lines that do not fit below are left out, and the substr cuts a word wider than the terminal,
  // so the notice cannot wrap or scroll.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(top + i) < terminal_rows_; ++i) {
    const int left = std::max(0, (terminal_columns_ - static_cast<int>(lines[i].size())) / 2);
    AppendCursorPosition(frame, top + static_cast<int>(i), left);
    frame += lines[i].substr(0, static_cast<std::size_t>(terminal_columns_));
  }
  showing_ = Showing::Notice;
  painter_.Forget();
  WriteAll(session_.output_fd(), frame.data(), frame.size());
}

// Held input has no timeout: nothing would consume it, so a deadline already past would wake the
// wait again and again.
std::optional<uint64_t> TerminalHost::EscapeTimeoutUs(const Machine& machine) const {
  if (input_.empty() || HoldingInput(machine)) return std::nullopt;
  return last_input_us_ + kEscapeTimeoutUs;
}

bool TerminalHost::ReadAvailable(uint64_t now_us) {
  bool any = false;
  std::array<uint8_t, kReadChunkBytes> chunk;
  for (;;) {
    // A poll without waiting comes before each read, so the read does not block once the bytes run
    // out.
    pollfd poll_fd{session_.input_fd(), POLLIN, 0};
    if (poll(&poll_fd, 1, 0) <= 0 || !(poll_fd.revents & POLLIN)) break;
    const ssize_t count = read(session_.input_fd(), chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    input_.insert(input_.end(), chunk.begin(), chunk.begin() + count);
    any = true;
  }
  // Each arrival restarts the wait for the rest of a sequence, whichever bytes came.
  if (any) last_input_us_ = now_us;
  return any;
}

bool TerminalHost::HandleMouse(Machine& machine, const MouseEvent& mouse) {
  if (!mouse_) return false;
  bool changed = false;
  // Reports count cells from 1, and the placement takes them to the screen's own cells. With top
  // at -3, report row 1 is screen row 3.
  const std::pair<int, int> cell{mouse.column - 1 - placement_.left,
                                 mouse.row - 1 - placement_.top};
  // The driver is told of motion, not position, so the first report only sets the starting cell.
  // Going from column 10 to 12 then moves 16 pixels.
  if (mouse_cell_) {
    const int dx = (cell.first - mouse_cell_->first) * kPixelsPerCell;
    const int dy = (cell.second - mouse_cell_->second) * kPixelsPerCell;
    if (dx != 0 || dy != 0) {
      MouseMotionPixels(machine, dx, dy);
      changed = true;
    }
  }
  mouse_cell_ = cell;
  const bool press = mouse.action == MouseEvent::Action::Press;
  const bool release = mouse.action == MouseEvent::Action::Release;
  // Left and right are the driver's buttons 0 and 1; a release that does not
  // say which (reports without SGR) lets go of both.
  for (const auto& [terminal_button, driver_button] : {std::pair{0, 0}, std::pair{2, 1}}) {
    // The terminal's right button is 2 and its middle one 1; the middle one matches neither pair
    // and is ignored.
    const bool this_one = mouse.button == terminal_button || (release && mouse.button == 3);
    if ((press || release) && this_one) {
      MouseButtonChange(machine, driver_button, press);
      changed = true;
    }
  }
  return changed;
}

// Parses as far as the bytes allow and leaves an unfinished sequence for the next call. True means
// that the machine got a key or a mouse change; answers to queries do not count.
bool TerminalHost::DeliverInput(Machine& machine) {
  if (input_.empty()) return false;
  if (HoldingInput(machine)) {
    // Unseen, keys would act behind the notice: they wait for the screen.
    if (input_.size() > kHeldInputBytes) {
      // Keeps the oldest bytes, so what was typed first is what the machine gets later.
      input_.resize(kHeldInputBytes);
      if (!held_input_dropped_) {
        held_input_dropped_ = true;
        showing_ = Showing::Nothing;  // the notice says so
        pacing_.Forget();
      }
    }
    return false;
  }
  held_input_dropped_ = false;
  bool delivered = false;
  // Once the timeout has passed, the source is told that no more is coming, so a lone Esc is read
  // as the key and not as the start of a sequence.
  const bool timed_out = machine.clock.NowUs() >= last_input_us_ + kEscapeTimeoutUs;
  ByteSource source(input_, !timed_out);
  for (;;) {
    const ParseResult result = ParseInput(source);
    if (result.status != ParseStatus::Parsed) break;
    if (const auto* key = std::get_if<KeyEvent>(&result.event)) {
      if (const auto pair = TranslateKey(key->key, key->modifiers)) {
        machine.DeliverKey(*pair);
        delivered = true;
      }
    } else if (const auto* mouse = std::get_if<MouseEvent>(&result.event)) {
      // HandleMouse stands first in the expression: the other way round, an earlier key would keep
      // the || from calling it.
      delivered = HandleMouse(machine, *mouse) || delivered;
    } else if (const auto* reply = std::get_if<TerminalReply>(&result.event)) {
      if (TakeReply(capabilities_, *reply)) {
        session_.SetAnswersQueries(capabilities_.answers_queries);
        if (capabilities_.cursor_style) {
          session_.SetCursorStyleToRestore(*capabilities_.cursor_style);
          cursor_shape_ = 0;  // the host's own style is not yet set
        }
        painter_.UseLeftRightMargins(capabilities_.left_right_margins);
        // The cursor's style, the margins or the picture's protocol may change.
        if (showing_ != Showing::Picture || BestPictureProtocol(capabilities_) != picture_protocol_) {
          pacing_.Forget();
        }
      }
    }
  }
  // Only what was parsed goes. Bytes past the mark stay at the front, to be joined by the next
  // read.
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(source.Mark()));
  return delivered;
}

void TerminalHost::PumpInput(Machine& machine) {
  EnsureStarted();
  // Before the read, so that mouse reports are counted from the new placement after a resize.
  HandleSignals();
  ReadAvailable(machine.clock.NowUs());
  DeliverInput(machine);
}

void TerminalHost::WaitForInput(Machine& machine, std::optional<uint64_t> deadline_us) {
  EnsureStarted();
  WaitPaced(machine, pacing_, *this, deadline_us);
}

// One turn of the wait, true when it should end for the machine's sake. It reads only if SleepUpTo
// saw the input ready.
bool TerminalHost::TakeInput(Machine& machine) {
  HandleSignals();
  // Also what a resize or a resume owes, or what changed since the last frame.
  Draw(machine);
  const uint64_t now_us = machine.clock.NowUs();
  // The sequence never got its end in time. DeliverInput finds the same timeout passed and takes
  // the bytes as they are.
  if (const std::optional<uint64_t> timeout_us = EscapeTimeoutUs(machine); timeout_us && now_us >= *timeout_us) {
    DeliverInput(machine);  // what was cut off, read as typed
    return true;
  }
  if (!input_ready_) return false;
  input_ready_ = false;
  // Answers to the host's own queries are no input for the machine.
  return ReadAvailable(now_us) && DeliverInput(machine);
}

// Sleeps until the time left is up, the Esc timeout passes or a descriptor has news, whichever is
// first. With neither time set, only a descriptor or a signal ends it.
void TerminalHost::SleepUpTo(Machine& machine, std::optional<uint64_t> left_us) {
  const uint64_t now_us = machine.clock.NowUs();
  std::optional<uint64_t> wake_us;
  if (left_us) wake_us = now_us + *left_us;
  if (const std::optional<uint64_t> timeout_us = EscapeTimeoutUs(machine)) {
    wake_us = wake_us ? std::min(*wake_us, *timeout_us) : *timeout_us;
  }
  timespec timeout{};
  if (wake_us) {
    // The times are unsigned, so a moment already past must give 0 here; subtracting would wrap
    // round to a huge wait.
    const uint64_t wait_us = *wake_us > now_us ? *wake_us - now_us : 0;
    timeout.tv_sec = static_cast<time_t>(wait_us / 1'000'000);
    timeout.tv_nsec = static_cast<long>(wait_us % 1'000'000 * 1000);
  }
  // The second descriptor only serves to end the sleep; what it stands for is not looked at here.
  std::array<pollfd, 2> fds{{{session_.input_fd(), POLLIN, 0}, {session_.WakeFd(), POLLIN, 0}}};
  const int ready = ppoll(fds.data(), fds.size(), wake_us ? &timeout : nullptr, nullptr);
  // A signal that interrupts the sleep is no failure: revents started at 0, so the tests below
  // find nothing and the caller goes round again.
  if (ready < 0 && errno != EINTR) throw std::runtime_error("cannot wait for the terminal");
  // The terminal went away while SIGHUP was ignored: nobody is left to read.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    throw ProgramExit{kHangUpStatus, EndReason::TerminalHungUp};
  }
  if (fds[0].revents & POLLIN) input_ready_ = true;
}

// The ASCII version is made once for each change of table, known by its address. The reference
// returned may be to the member, whose content changes when another table is asked for.
const std::array<char32_t, 256>& TerminalHost::ShapesToShow(const std::array<char32_t, 256>& font_shapes) {
  if (codeset_ == TerminalCodeset::Utf8) return font_shapes;
  if (ascii_shapes_of_ != &font_shapes) {
    ascii_shapes_ = AsciiShapes(font_shapes);
    ascii_shapes_of_ = &font_shapes;
  }
  return ascii_shapes_;
}

std::string TerminalHost::FinalScreenForOutput(std::string utf8) const {
  return codeset_ == TerminalCodeset::Utf8 ? utf8 : AsciiText(utf8);
}

void TerminalHost::Finish(Machine&) {
  if (!started_) return;
  // The picture goes first, while the terminal is still the host's; Restore then gives it back.
  if (showing_ == Showing::Picture) {
    const std::string_view removal = PictureRemoval(picture_protocol_);
    WriteAll(session_.output_fd(), removal.data(), removal.size());
  }
  session_.Restore();
}
