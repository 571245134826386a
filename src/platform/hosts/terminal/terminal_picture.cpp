#include "platform/hosts/terminal/terminal_picture.h"

#include <chafa.h>
#include <signal.h>

#include <algorithm>
#include <memory>

#include "platform/hosts/terminal/screen_painter.h"
#include "platform/hosts/terminal/terminal_sequences.h"

namespace {
constexpr int kAspectWidth = 4, kAspectHeight = 3;
constexpr CellSize kUsualCell{10, 20};

// The terminals whose entries in chafa's database hold each protocol's
// sequences; added to a plain xterm's so that a protocol the terminal
// answered for can be written whatever TERM says.
struct ProtocolSource {
  PictureProtocol protocol;
  const char* environment;
  ChafaPixelMode pixel_mode;
};
constexpr std::array<ProtocolSource, 4> kProtocolSources = {{
    {PictureProtocol::Blocks, "TERM=xterm-256color", CHAFA_PIXEL_MODE_SYMBOLS},
    {PictureProtocol::Kitty, "TERM=xterm-kitty", CHAFA_PIXEL_MODE_KITTY},
    {PictureProtocol::Sixel, "TERM=foot", CHAFA_PIXEL_MODE_SIXELS},
    {PictureProtocol::Iterm2, "TERM_PROGRAM=iTerm.app", CHAFA_PIXEL_MODE_ITERM2},
}};
static_assert(kProtocolSources.size() == 4);

const ProtocolSource& SourceOf(PictureProtocol protocol) {
  return kProtocolSources[static_cast<std::size_t>(protocol)];
}

// One deleter with an overload for each chafa or GLib type, so ChafaPtr releases what it holds by
// the right call. TRUE frees a GString's characters along with the struct.
struct ChafaRelease {
  void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
  void operator()(GString* text) const { g_string_free(text, TRUE); }
};
template <typename T>
using ChafaPtr = std::unique_ptr<T, ChafaRelease>;

ChafaTermInfo* Detect(const char* entry) {
  std::array<gchar*, 3> environment = {const_cast<gchar*>(entry),
                                       const_cast<gchar*>("COLORTERM=truecolor"), nullptr};
  return chafa_term_db_detect(chafa_term_db_get_default(), environment.data());
}

ChafaPtr<ChafaTermInfo> TermInfoFor(PictureProtocol protocol) {
  ChafaPtr<ChafaTermInfo> info(Detect(SourceOf(PictureProtocol::Blocks).environment));
  if (protocol != PictureProtocol::Blocks) {
    ChafaPtr<ChafaTermInfo> extra(Detect(SourceOf(protocol).environment));
    chafa_term_info_supplement(info.get(), extra.get());
  }
  return info;
}

ChafaCanvasMode CanvasMode(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct24: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourDepth::Indexed256: return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::Ansi16: return CHAFA_CANVAS_MODE_INDEXED_16;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// Chafa renders on worker threads it starts itself. They must never take a
// signal meant for the process, whose handlers restore the terminal while
// the main thread goes on: they start with every signal blocked, as the
// thread that starts them has them while chafa runs.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  // Puts back the mask as it was instead of unblocking everything, so signals the caller had
  // blocked stay blocked. One left pending meanwhile can be delivered from here on.
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Chafa ends every band of six pixel rows with a graphics new line, the
// last too: that one moves the cursor a band lower, past the bottom row
// of a picture that covers it, and the terminal scrolls.
void AppendWithoutLastSixelNewLine(std::string_view sixel, std::string& out) {
  const std::string last_new_line = "-" + std::string(sequence::kStringTerminator);
  if (!sixel.ends_with(last_new_line)) {
    out += sixel;
    return;
  }
  out += sixel.substr(0, sixel.size() - last_new_line.size());
  out += sequence::kStringTerminator;
}

// Chafa ends rows with a newline; raw mode would not return the carriage,
// so each row is placed itself.
std::string PlaceRows(std::string_view printed, const PictureArea& area) {
  std::string out;
  int row = 0;
  while (!printed.empty() && row < area.rows) {
    const auto end = printed.find('\n');
    AppendCursorPosition(out, area.top + row, area.left);
    out += printed.substr(0, end);
    if (end == std::string_view::npos) break;
    printed.remove_prefix(end + 1);
    ++row;
  }
  return out;
}
}  // namespace

PictureArea FitPicture(int terminal_columns, int terminal_rows, CellSize cell) {
  // One missing dimension replaces both, as the divisions below need positive sizes.
  if (cell.width_px <= 0 || cell.height_px <= 0) cell = kUsualCell;
  if (terminal_columns <= 0 || terminal_rows <= 0) return {};
  PictureArea area;
  // Widest first; if that is too tall, as high as the terminal.
  area.columns = terminal_columns;
  // Adding half the divisor rounds to the nearest row. On 80x25 cells of 10x20 pixels this gives
  // (2400 + 40) / 80 = 30 rows, more than 25, so the height becomes 25 and the width (2000 + 15) /
  // 30 = 67 columns, starting at column 6.
  area.rows = (area.columns * cell.width_px * kAspectHeight + kAspectWidth * cell.height_px / 2) /
              (kAspectWidth * cell.height_px);
  if (area.rows > terminal_rows) {
    area.rows = terminal_rows;
    area.columns = (area.rows * cell.height_px * kAspectWidth + kAspectHeight * cell.width_px / 2) /
                   (kAspectHeight * cell.width_px);
    area.columns = std::min(area.columns, terminal_columns);
  }
  // Rounding can give 0, as for a terminal of a single 10x20 cell: (30 + 40) / 80. The picture
  // keeps at least one cell each way.
  area.rows = std::max(area.rows, 1);
  area.columns = std::max(area.columns, 1);
  area.left = (terminal_columns - area.columns) / 2;
  area.top = (terminal_rows - area.rows) / 2;
  return area;
}

std::string_view PictureRemoval(PictureProtocol protocol) {
  return protocol == PictureProtocol::Kitty ? sequence::kKittyDeletePictures : "";
}

std::string RenderPicture(const RgbImage& frame, const PictureArea& area, CellSize cell,
                          PictureProtocol protocol, ColourDepth depth) {
  if (area.columns <= 0 || area.rows <= 0 || frame.rgb.empty()) return {};
  if (cell.width_px <= 0 || cell.height_px <= 0) cell = kUsualCell;
  const SignalsBlocked blocked;
  ChafaPtr<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.columns, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell.width_px, cell.height_px);
  chafa_canvas_config_set_pixel_mode(config.get(), SourceOf(protocol).pixel_mode);
  chafa_canvas_config_set_canvas_mode(config.get(), CanvasMode(depth));
  ChafaPtr<ChafaSymbolMap> symbols(chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(symbols.get(), static_cast<ChafaSymbolTags>(
                                                  CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  ChafaPtr<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, frame.rgb.data(), frame.width,
                               frame.height, frame.width * 3);
  ChafaPtr<ChafaTermInfo> info = TermInfoFor(protocol);
  ChafaPtr<GString> printed(chafa_canvas_print(canvas.get(), info.get()));
  const std::string_view text(printed->str, printed->len);
  if (protocol == PictureProtocol::Blocks) return PlaceRows(text, area);
  std::string out(PictureRemoval(protocol));
  AppendCursorPosition(out, area.top, area.left);
  if (protocol == PictureProtocol::Sixel) {
    AppendWithoutLastSixelNewLine(text, out);
  } else {
    out += text;
  }
  return out;
}
