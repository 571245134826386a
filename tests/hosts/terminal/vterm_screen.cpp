/*
 * Runs a libvterm terminal in memory and reads its screen back as cells, rows of text or a whole
 * snapshot. Bytes go in through Feed; while libvterm parses them it calls OnTermProp and OnOutput,
 * which store the modes, the title and the answers in the object. The cells stay in libvterm and
 * are fetched by At, on which RowText, Text and Capture are built.
 */
#include "hosts/terminal/vterm_screen.h"

#include "formats/cp437.h"

VtermScreen::VtermScreen(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  callbacks_.settermprop = &VtermScreen::OnTermProp;
  // libvterm keeps the pointers to callbacks_ and to this object, so both must stay in place while
  // the terminal lives. They are set before the reset so that properties it reports arrive here
  // too.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // Without this libvterm has no second buffer and turns down a switch to the alternate screen.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_output_set_callback(vterm_, &VtermScreen::OnOutput, this);
  vterm_screen_reset(screen_, 1);
}

// Frees the screen as well, which belongs to the VTerm.
VtermScreen::~VtermScreen() { vterm_free(vterm_); }

namespace {
// How many bytes at the end start a UTF-8 character that is not complete.
std::size_t CutCharacterLength(std::string_view bytes) {
  // Steps back over continuation bytes to the lead byte, whose value tells the full length. After
  // E2 82 the lead is 2 back and wants 3 bytes, so 2 are held. Three steps are enough: a lead byte
  // 4 back already has its whole character.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}
}  // namespace

// libvterm takes a character cut between two writes for two bad ones, where
// a terminal would wait for the rest: the cut end waits for the next write.
void VtermScreen::Feed(std::string_view bytes) {
  pending_ += bytes;
  const std::size_t complete = pending_.size() - CutCharacterLength(pending_);
  vterm_input_write(vterm_, pending_.data(), complete);
  pending_.erase(0, complete);
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::Resize(int rows, int columns) {
  // The loops in RowText, Text and Capture run over these, so they must match libvterm's size.
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

int VtermScreen::OnTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<VtermScreen*>(user);
  switch (prop) {
    case VTERM_PROP_ALTSCREEN: self->alternate_screen_ = value->boolean != 0; break;
    case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = value->boolean != 0; break;
    case VTERM_PROP_MOUSE: self->mouse_mode_ = value->number; break;
    case VTERM_PROP_TITLE:
    case VTERM_PROP_ICONNAME: self->title_ = value->string != nullptr ? value->string : ""; break;
    default: break;
  }
  // libvterm takes 0 as a refusal and would then not store the property.
  return 1;
}

void VtermScreen::OnOutput(const char* bytes, std::size_t length, void* user) {
  static_cast<VtermScreen*>(user)->answers_.append(bytes, length);
}

std::string VtermScreen::TakeAnswers() { return std::exchange(answers_, {}); }

VtermScreen::Cell VtermScreen::At(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  Cell result;
  // A cell never written has 0 here. Combining marks, in the later elements, are dropped.
  result.character = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  // Reverse video shows the foreground as the background.
  result.default_background = cell.attrs.reverse ? VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)
                                                 : VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  // Converting overwrites a colour with its RGB value, so it is done on copies.
  VTermColor foreground = cell.fg, background = cell.bg;
  auto index_of = [](const VTermColor& colour) {
    return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
                   !VTERM_COLOR_IS_DEFAULT_BG(&colour)
               ? colour.indexed.idx
               : -1;
  };
  result.foreground_index = index_of(cell.attrs.reverse ? cell.bg : cell.fg);
  result.background_index = index_of(cell.attrs.reverse ? cell.fg : cell.bg);
  vterm_screen_convert_color_to_rgb(screen_, &foreground);
  vterm_screen_convert_color_to_rgb(screen_, &background);
  if (cell.attrs.reverse) std::swap(foreground, background);
  result.foreground = {foreground.rgb.red, foreground.rgb.green, foreground.rgb.blue};
  result.background = {background.rgb.red, background.rgb.green, background.rgb.blue};
  return result;
}

std::string VtermScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) AppendUtf8(text, At(row, column).character);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string VtermScreen::Text() const {
  std::string text;
  int last = -1;
  for (int row = 0; row < rows_; ++row) {
    if (!RowText(row).empty()) last = row;
  }
  // Blank rows above the last one with text stay as empty lines; a blank screen leaves last at -1
  // and gives an empty string.
  for (int row = 0; row <= last; ++row) text += RowText(row) + "\n";
  return text;
}

std::pair<int, int> VtermScreen::CursorPosition() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.row, position.col};
}

VtermScreen::State VtermScreen::Capture() const {
  State state;
  state.alternate_screen = alternate_screen_;
  state.rows = rows_;
  state.columns = columns_;
  state.cells.reserve(static_cast<std::size_t>(rows_ * columns_));
  for (int row = 0; row < rows_; ++row) {
    // Row by row, the order State::At relies on for row * columns + column.
    for (int column = 0; column < columns_; ++column) state.cells.push_back(At(row, column));
  }
  return state;
}
