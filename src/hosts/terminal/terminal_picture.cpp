/*
 * Fits a 4:3 picture into a grid of terminal cells and turns an RGB frame into the bytes that show
 * it there. FitPicture yields the centred area, and RenderPicture takes that area and picks an
 * encoder by protocol. Sixel, kitty and iTerm2 output needs the frame in indexed form; without
 * that, or for the Blocks protocol, libchafa draws it with characters. Nothing is written to the
 * terminal here and no state is kept between calls, so the caller sends the returned string.
 */
#include "hosts/terminal/terminal_picture.h"

#include <chafa.h>
#include <signal.h>

#include <algorithm>
#include <memory>

#include "hosts/terminal/picture_images.h"
#include "hosts/terminal/screen_painter.h"
#include "hosts/terminal/terminal_sequences.h"

namespace {
constexpr int kAspectWidth = 4, kAspectHeight = 3;
constexpr CellSize kUsualCell{10, 20};

// One overload for each chafa or GLib type, so a single deleter serves every ChafaPtr. The TRUE
// for GString frees its characters along with the struct.
struct ChafaRelease {
  void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
  void operator()(GString* text) const { g_string_free(text, TRUE); }
};
template <typename T>
using ChafaPtr = std::unique_ptr<T, ChafaRelease>;

// Chafa writes block characters as its entry for a 256-colour xterm says,
// in the colours the host asks for.
ChafaPtr<ChafaTermInfo> BlocksTermInfo() {
  // The list ends in a null pointer, as an environment block must.
  std::array<gchar*, 3> environment = {const_cast<gchar*>("TERM=xterm-256color"),
                                       const_cast<gchar*>("COLORTERM=truecolor"), nullptr};
  return ChafaPtr<ChafaTermInfo>(
      chafa_term_db_detect(chafa_term_db_get_default(), environment.data()));
}

ChafaCanvasMode CanvasMode(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct24: return CHAFA_CANVAS_MODE_TRUECOLOR;
    // The 240 colours leave out the first 16 of the palette, which terminals let users redefine.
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
    // The old mask is kept, not assumed empty, so signals the caller had already blocked stay
    // blocked afterwards.
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Chafa ends rows with a newline; raw mode would not return the carriage,
// so each row is placed itself.
std::string PlaceRows(std::string_view printed, const PictureArea& area) {
  std::string out;
  int row = 0;
  // Rows beyond the area are dropped. With area.top 5, "a\nb" puts a on row 5 and b on row 6, and
  // a final newline adds no row.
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
std::string RenderBlocks(const RgbImage& frame, const PictureArea& area, CellSize cell,
                         ColourDepth depth, TerminalCodeset codeset) {
  // Declared first, so it is destroyed last: signals stay blocked until the canvas and the other
  // chafa objects are released.
  const SignalsBlocked blocked;
  ChafaPtr<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), area.columns, area.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cell.width_px, cell.height_px);
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config.get(), CanvasMode(depth));
  ChafaPtr<ChafaSymbolMap> symbols(chafa_symbol_map_new());
  const ChafaSymbolTags shapes =
      codeset == TerminalCodeset::Utf8 ? CHAFA_SYMBOL_TAG_BLOCK : CHAFA_SYMBOL_TAG_ASCII;
  chafa_symbol_map_add_by_tags(symbols.get(), static_cast<ChafaSymbolTags>(shapes | CHAFA_SYMBOL_TAG_SPACE));
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  ChafaPtr<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  // The row stride of width * 3 means the frame's rows must be packed without padding.
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, frame.rgb.data(), frame.width,
                               frame.height, frame.width * 3);
  ChafaPtr<GString> printed(chafa_canvas_print(canvas.get(), BlocksTermInfo().get()));
  // The view points into the GString; PlaceRows copies from it before that is freed.
  return PlaceRows(std::string_view(printed->str, printed->len), area);
}
}  // namespace

PictureArea FitPicture(int terminal_columns, int terminal_rows, CellSize cell) {
  if (cell.width_px <= 0 || cell.height_px <= 0) cell = kUsualCell;
  // An empty area makes RenderPicture return an empty string.
  if (terminal_columns <= 0 || terminal_rows <= 0) return {};
  PictureArea area;
  // Widest first; if that is too tall, as high as the terminal.
  area.columns = terminal_columns;
  // Adding half the divisor rounds to the nearest row. For 80x25 cells of 10x20 pixels this gives
  // 2440 / 80 = 30 rows, too many, so 25 rows and 2015 / 30 = 67 columns are used, with left 6 and
  // top 0.
  area.rows = (area.columns * cell.width_px * kAspectHeight + kAspectWidth * cell.height_px / 2) /
              (kAspectWidth * cell.height_px);
  if (area.rows > terminal_rows) {
    area.rows = terminal_rows;
    area.columns = (area.rows * cell.height_px * kAspectWidth + kAspectHeight * cell.width_px / 2) /
                   (kAspectHeight * cell.width_px);
    area.columns = std::min(area.columns, terminal_columns);
  }
  // A very narrow terminal can round to nothing: one column of 10x20 cells gives 70 / 80 = 0 rows.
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
                          PictureProtocol protocol, ColourDepth depth, TerminalCodeset codeset) {
  if (area.columns <= 0 || area.rows <= 0 || frame.rgb.empty()) return {};
  if (cell.width_px <= 0 || cell.height_px <= 0) cell = kUsualCell;
  const std::optional<IndexedPicture> picture =
      protocol == PictureProtocol::Blocks ? std::nullopt : IndexedFromFrame(frame);
  // A frame that has no indexed form is drawn as blocks, whatever the protocol.
  if (!picture) return RenderBlocks(frame, area, cell, depth, codeset);
  if (protocol == PictureProtocol::Sixel) return SixelImage(*picture, area, cell);
  // The old kitty picture is deleted ahead of the new one, in the same string.
  std::string out(PictureRemoval(protocol));
  AppendCursorPosition(out, area.top, area.left);
  out += protocol == PictureProtocol::Kitty ? KittyImage(*picture, area)
                                            : Iterm2Image(*picture, area);
  return out;
}
