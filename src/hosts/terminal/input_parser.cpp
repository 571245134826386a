// Terminal input: plain bytes, Esc and Alt, the xterm, SS3 and rxvt key
// sequences with their modifiers, SGR mouse reports and query answers.
// Each parser takes the source just past what introduced it and gives
// nothing back when the bytes end before the sequence does.
#include "hosts/terminal/input_parser.h"

#include <array>
#include <string>

namespace {
constexpr uint8_t kEsc = 0x1B;
constexpr std::size_t kLongestCsi = 64;
constexpr std::size_t kLongestString = 4096;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

using Parsed = std::optional<InputEvent>;

KeyEvent Key(std::string_view name, KeyModifiers modifiers = {}) { return {name, modifiers}; }

KeyModifiers Ctrl() { return {false, true, false}; }

// The modifier parameter of xterm's sequences: 1 + (shift 1, alt 2, ctrl 4, meta 8).
KeyModifiers ModifiersFromParameter(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

KeyModifiers Combined(KeyModifiers a, KeyModifiers b) {
  return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt};
}

struct CodeKey {
  int code;
  std::string_view name;
};
// CSI code ~ (vt220, xterm, rxvt, the Linux console).
constexpr auto kTildeKeys = std::to_array<CodeKey>({
    {1, "Home"}, {2, "Ins"},  {3, "Del"},  {4, "End"},  {5, "PgUp"}, {6, "PgDn"}, {7, "Home"},
    {8, "End"},  {11, "F1"},  {12, "F2"},  {13, "F3"},  {14, "F4"},  {15, "F5"},  {17, "F6"},
    {18, "F7"},  {19, "F8"},  {20, "F9"},  {21, "F10"}, {23, "F11"}, {24, "F12"},
});
static_assert(kTildeKeys.size() == 20);

struct FinalKey {
  char final;
  std::string_view name;
  KeyModifiers modifiers;
};
// CSI [1;m] final and SS3 final.
constexpr auto kFinalKeys = std::to_array<FinalKey>({
    {'A', "Up", {}}, {'B', "Down", {}}, {'C', "Right", {}}, {'D', "Left", {}},
    {'H', "Home", {}}, {'F', "End", {}}, {'P', "F1", {}}, {'Q', "F2", {}},
    {'R', "F3", {}}, {'S', "F4", {}}, {'Z', "Tab", {true, false, false}},
});
static_assert(kFinalKeys.size() == 11);

// rxvt: CSI a-d are Shift with an arrow, SS3 a-d Ctrl with one.
constexpr auto kRxvtArrows = std::to_array<FinalKey>({
    {'a', "Up", {}}, {'b', "Down", {}}, {'c', "Right", {}}, {'d', "Left", {}}});
static_assert(kRxvtArrows.size() == 4);

// SS3 keys of the keypad in application mode.
constexpr auto kKeypadKeys = std::to_array<FinalKey>({
    {'M', "Enter", {}}, {'j', "8", {true, false, false}}, {'k', "=", {true, false, false}},
    {'m', "-", {}}, {'n', ".", {}}, {'o', "/", {}}, {'p', "0", {}}, {'q', "1", {}},
    {'r', "2", {}}, {'s', "3", {}}, {'t', "4", {}}, {'u', "5", {}}, {'v', "6", {}},
    {'w', "7", {}}, {'x', "8", {}}, {'y', "9", {}}, {'X', "=", {}},
});
static_assert(kKeypadKeys.size() == 17);

template <std::size_t N>
const FinalKey* FindFinal(const std::array<FinalKey, N>& table, uint8_t final) {
  for (const FinalKey& entry : table) {
    if (static_cast<uint8_t>(entry.final) == final) return &entry;
  }
  return nullptr;
}

// A character the terminal sent as a code point (CSI u, modifyOtherKeys).
Parsed CodePointKey(int code, KeyModifiers modifiers) {
  switch (code) {
    case 9: return Key("Tab", modifiers);
    case 13: return Key("Enter", modifiers);
    case 27: return Key("Esc", modifiers);
    case 8:
    case 127: return Key("Backspace", modifiers);
    default: break;
  }
  if (code < 0x20 || code > 0x7E) return Unrecognised{};
  const auto typed = KeyForCharacter(static_cast<char>(code));
  if (!typed) return Unrecognised{};
  return Key(typed->key_name, Combined(modifiers, {typed->shift, false, false}));
}

// A byte that is not Esc: a character, a control or the start of UTF-8.
Parsed ParsePlain(uint8_t byte, ByteSource& source) {
  switch (byte) {
    case 0x00: return Key("2", Ctrl());
    case 0x03: return Key("Break", Ctrl());
    case 0x08:
    case 0x7F: return Key("Backspace");
    case 0x09: return Key("Tab");
    case 0x0D: return Key("Enter");
    case 0x1C: return Key("\\", Ctrl());
    case 0x1D: return Key("]", Ctrl());
    case 0x1E: return Key("6", Ctrl());
    case 0x1F: return Key("-", Ctrl());
    default: break;
  }
  if (byte < 0x20) return Key(kLetters.substr(byte - 1, 1), Ctrl());
  if (byte < 0x7F) return CodePointKey(byte, {});
  // A character beyond ASCII: no key of the keyboard the BIOS knows types it.
  const int continuation = byte >= 0xF8   ? 0
                           : byte >= 0xF0 ? 3
                           : byte >= 0xE0 ? 2
                           : byte >= 0xC0 ? 1
                                          : 0;
  for (int i = 0; i < continuation; ++i) {
    const auto next = source.Peek();
    if (!next) return std::nullopt;
    if ((*next & 0xC0) != 0x80) break;
    source.Get();
  }
  return Unrecognised{};
}

struct Csi {
  uint8_t marker = 0;  // '<', '=', '>' or '?' before the parameters
  std::vector<int> parameters;  // -1 where one was left empty
  std::string intermediates;
  uint8_t final = 0;
};

int Parameter(const Csi& csi, std::size_t index, int fallback) {
  if (index >= csi.parameters.size() || csi.parameters[index] < 0) return fallback;
  return csi.parameters[index];
}

// The body of a control sequence up to its final byte; Unrecognised when
// it breaks the grammar, nothing when the bytes end first.
std::optional<std::variant<Csi, Unrecognised>> ReadCsi(ByteSource& source) {
  Csi csi;
  std::size_t length = 0;
  int value = -1;
  bool in_subparameter = false;
  if (const auto first = source.Peek(); first && *first >= 0x3C && *first <= 0x3F) {
    csi.marker = *first;
    source.Get();
  }
  for (;;) {
    const auto byte = source.Peek();
    if (!byte) return std::nullopt;
    if (++length > kLongestCsi) return Unrecognised{};
    if (*byte >= '0' && *byte <= '9' && csi.intermediates.empty()) {
      source.Get();
      if (!in_subparameter) value = (value < 0 ? 0 : value) * 10 + (*byte - '0');
      if (value > 1'000'000) value = 1'000'000;
    } else if (*byte == ':' && csi.intermediates.empty()) {
      source.Get();
      in_subparameter = true;
    } else if (*byte == ';' && csi.intermediates.empty()) {
      source.Get();
      csi.parameters.push_back(value);
      value = -1;
      in_subparameter = false;
    } else if (*byte >= 0x20 && *byte <= 0x2F) {
      source.Get();
      csi.intermediates += static_cast<char>(*byte);
    } else if (*byte >= 0x40 && *byte <= 0x7E) {
      source.Get();
      if (value >= 0 || !csi.parameters.empty()) csi.parameters.push_back(value);
      csi.final = *byte;
      return csi;
    } else {
      // Not part of a control sequence: stop before it, so it is read anew.
      return Unrecognised{};
    }
  }
}

Parsed MouseReport(const Csi& csi) {
  if (csi.parameters.size() != 3) return Unrecognised{};
  const int code = Parameter(csi, 0, 0);
  MouseEvent mouse;
  mouse.column = Parameter(csi, 1, 1);
  mouse.row = Parameter(csi, 2, 1);
  mouse.button = code & 3;
  if (code & 128) return Unrecognised{};  // buttons 8 to 11
  if (code & 64) {
    mouse.action = MouseEvent::Action::Wheel;
    if (csi.final == 'm' || mouse.button > 1) return Unrecognised{};
  } else if (code & 32) {
    mouse.action = MouseEvent::Action::Motion;
  } else {
    mouse.action = csi.final == 'M' ? MouseEvent::Action::Press : MouseEvent::Action::Release;
  }
  return mouse;
}

// A terminal without SGR reports sends CSI M and three bytes: the buttons,
// the column and the row, each plus 32.
Parsed LegacyMouseReport(ByteSource& source) {
  std::array<int, 3> values{};
  for (int& value : values) {
    const auto byte = source.Get();
    if (!byte) return std::nullopt;
    value = *byte - 32;
  }
  MouseEvent mouse;
  mouse.column = values[1];
  mouse.row = values[2];
  const int code = values[0];
  if (code < 0 || mouse.column < 1 || mouse.row < 1 || (code & 128)) return Unrecognised{};
  mouse.button = code & 3;
  if (code & 64) {
    if (mouse.button > 1) return Unrecognised{};
    mouse.action = MouseEvent::Action::Wheel;
  } else if (code & 32) {
    mouse.action = MouseEvent::Action::Motion;
  } else {
    mouse.action = mouse.button == 3 ? MouseEvent::Action::Release : MouseEvent::Action::Press;
  }
  return mouse;
}

Parsed Interpret(const Csi& csi) {
  if (csi.marker == '<' && (csi.final == 'M' || csi.final == 'm') && csi.intermediates.empty()) {
    return MouseReport(csi);
  }
  if (csi.marker == '?' && csi.final == 'c' && csi.intermediates.empty()) {
    return TerminalReply{TerminalReply::Kind::DeviceAttributes, csi.parameters};
  }
  if (csi.marker == '?' && csi.final == 'y' && csi.intermediates == "$") {
    return TerminalReply{TerminalReply::Kind::ModeReport,
                         {Parameter(csi, 0, 0), Parameter(csi, 1, 0)}};
  }
  if (csi.marker != 0 || !csi.intermediates.empty()) return Unrecognised{};
  const int first = Parameter(csi, 0, 1);
  const KeyModifiers modifiers = ModifiersFromParameter(Parameter(csi, 1, 1));
  switch (csi.final) {
    case '~':
    case '^':
    case '@': {
      if (first == 27) return CodePointKey(Parameter(csi, 2, 0), modifiers);  // modifyOtherKeys
      // rxvt marks Ctrl with ^ and Ctrl with Shift with @.
      const KeyModifiers rxvt{csi.final == '@', csi.final != '~', false};
      for (const CodeKey& entry : kTildeKeys) {
        if (entry.code == first) return Key(entry.name, Combined(modifiers, rxvt));
      }
      return Unrecognised{};
    }
    case 'u':
      return CodePointKey(first, modifiers);
    default:
      break;
  }
  if (const FinalKey* entry = FindFinal(kFinalKeys, csi.final)) {
    return Key(entry->name, Combined(modifiers, entry->modifiers));
  }
  if (const FinalKey* entry = FindFinal(kRxvtArrows, csi.final)) {
    return Key(entry->name, {true, false, false});
  }
  return Unrecognised{};
}

Parsed ParseCsi(ByteSource& source) {
  // The Linux console's F1-F5: CSI [ A to CSI [ E.
  if (source.Peek() == '[') {
    source.Get();
    const auto letter = source.Get();
    if (!letter) return std::nullopt;
    if (*letter >= 'A' && *letter <= 'E') {
      static constexpr auto kConsoleKeys = std::to_array<std::string_view>({"F1", "F2", "F3", "F4", "F5"});
      static_assert(kConsoleKeys.size() == 'E' - 'A' + 1);
      return Key(kConsoleKeys[*letter - 'A']);
    }
    return Unrecognised{};
  }
  const auto body = ReadCsi(source);
  if (!body) return std::nullopt;
  const Csi* csi = std::get_if<Csi>(&*body);
  if (csi == nullptr) return Unrecognised{};
  if (csi->final == 'M' && csi->marker == 0 && csi->parameters.empty() &&
      csi->intermediates.empty()) {
    return LegacyMouseReport(source);
  }
  return Interpret(*csi);
}

Parsed ParseSs3(ByteSource& source) {
  KeyModifiers modifiers;
  auto final = source.Get();
  // Old xterms put the modifier parameter straight after SS3.
  if (final && *final >= '1' && *final <= '9') {
    modifiers = ModifiersFromParameter(*final - '0');
    final = source.Get();
  }
  if (!final) return std::nullopt;
  if (const FinalKey* entry = FindFinal(kFinalKeys, *final)) {
    return Key(entry->name, Combined(modifiers, entry->modifiers));
  }
  if (const FinalKey* entry = FindFinal(kRxvtArrows, *final)) return Key(entry->name, Ctrl());
  if (const FinalKey* entry = FindFinal(kKeypadKeys, *final)) {
    return Key(entry->name, Combined(modifiers, entry->modifiers));
  }
  return Unrecognised{};
}

// The answer to the cursor style query: DCS 1 $ r style SP q ST, or
// DCS 0 $ r ST where the terminal cannot tell.
Parsed CursorStyleReply(std::string_view body) {
  constexpr std::string_view kValid = "1$r", kStyleFinal = " q";
  TerminalReply reply{TerminalReply::Kind::CursorStyle, {}};
  if (!body.starts_with(kValid) || !body.ends_with(kStyleFinal)) return reply;
  body.remove_prefix(kValid.size());
  body.remove_suffix(kStyleFinal.size());
  if (body.empty()) body = "0";
  if (body.size() > 1 || body[0] < '0' || body[0] > '9') return reply;
  reply.values.push_back(body[0] - '0');
  return reply;
}

// APC, DCS, OSC, SOS and PM strings, ended by ST (OSC also by BEL). Only
// the answers to the graphics and cursor style queries mean something.
Parsed ParseControlString(uint8_t introducer, ByteSource& source) {
  std::string body;
  for (;;) {
    const auto byte = source.Get();
    if (!byte) return std::nullopt;
    if (*byte == 0x07 && introducer == ']') break;
    if (*byte == kEsc) {
      const auto next = source.Get();
      if (!next) return std::nullopt;
      if (*next == '\\') break;
      body += static_cast<char>(*byte);
      body += static_cast<char>(*next);
      continue;
    }
    // One never ended must not swallow all input after it.
    if (body.size() >= kLongestString) return Unrecognised{};
    body += static_cast<char>(*byte);
  }
  if (introducer == '_' && body.starts_with("G")) {
    const bool ok = body.find(";OK") != std::string::npos;
    return TerminalReply{TerminalReply::Kind::GraphicsReply, {ok ? 1 : 0}};
  }
  if (introducer == 'P' && body.size() > 1 && body[1] == '$' && body.ends_with(" q")) {
    return CursorStyleReply(body);
  }
  if (introducer == 'P' && body == "0$r") return CursorStyleReply(body);
  return Unrecognised{};
}

Parsed WithAlt(Parsed event) {
  if (event) {
    if (KeyEvent* key = std::get_if<KeyEvent>(&*event)) key->modifiers.alt = true;
  }
  return event;
}

// What follows an Esc.
Parsed ParseEscape(ByteSource& source) {
  const auto byte = source.Get();
  if (!byte) return std::nullopt;
  switch (*byte) {
    case '[': return ParseCsi(source);
    case 'O': return ParseSs3(source);
    case '_':
    case 'P':
    case ']':
    case 'X':
    case '^': return ParseControlString(*byte, source);
    case kEsc: {
      // Alt with a key that sends a sequence itself; else Esc pressed twice.
      const std::size_t second_esc = source.Mark() - 1;
      const auto next = source.Peek();
      if (!next) return std::nullopt;
      if (*next == '[' || *next == 'O') return WithAlt(ParseEscape(source));
      source.Reset(second_esc);
      return Key("Esc");
    }
    default: return WithAlt(ParsePlain(*byte, source));
  }
}

// The bytes ended inside a sequence and no more are coming.
InputEvent CutOff(ByteSource& source, std::size_t start) {
  const std::size_t end = source.Mark();
  source.Reset(start + 1);
  if (end - start <= 1) return Key("Esc");
  const uint8_t second = *source.Peek();
  if (second == kEsc) return Key("Esc");  // Esc pressed twice
  if (end - start == 2) {
    source.Get();
    if (const Parsed key = WithAlt(ParsePlain(second, source))) return *key;
    return Unrecognised{};
  }
  source.Reset(end);
  return Unrecognised{};
}
}  // namespace

ParseResult ParseInput(ByteSource& source) {
  const std::size_t start = source.Mark();
  const auto byte = source.Get();
  if (!byte) return {ParseStatus::Empty, Unrecognised{}};
  Parsed event = *byte == kEsc ? ParseEscape(source) : ParsePlain(*byte, source);
  if (event) return {ParseStatus::Parsed, *event};
  if (source.MoreMayFollow()) {
    source.Reset(start);
    return {ParseStatus::Incomplete, Unrecognised{}};
  }
  if (*byte != kEsc) return {ParseStatus::Parsed, Unrecognised{}};
  return {ParseStatus::Parsed, CutOff(source, start)};
}
