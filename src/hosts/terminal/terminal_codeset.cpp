#include "hosts/terminal/terminal_codeset.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "formats/cp437.h"

namespace {
struct StandIn {
  char32_t character;
  char ascii;
};
// The shapes of code page 437 and of the program's font past ASCII that
// have an ASCII look-alike; the box-drawing and block ranges are handled
// by their geometry below.
constexpr auto kStandIns = std::to_array<StandIn>({
    {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'},
    {U'ç', 'c'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'},
    {U'Ä', 'A'}, {U'Å', 'A'}, {U'É', 'E'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'},
    {U'ù', 'u'}, {U'ÿ', 'y'}, {U'Ö', 'O'}, {U'Ü', 'U'}, {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'},
    {U'ƒ', 'f'}, {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'},
    {U'ª', 'a'}, {U'º', 'o'}, {U'¿', '?'}, {U'¡', '!'}, {U'«', '<'}, {U'»', '>'}, {U'¬', '-'},
    {U'⌐', '-'}, {U'ß', 'B'}, {U'µ', 'u'}, {U'÷', '/'}, {U'≈', '~'}, {U'°', 'o'}, {U'∙', '.'},
    {U'·', '.'}, {U'²', '2'}, {U'ⁿ', 'n'}, {U'≡', '='}, {U'≤', '<'}, {U'≥', '>'}, {U'±', '+'},
    {U'•', '*'}, {U'○', 'o'}, {U'◘', '#'}, {U'◙', '#'}, {U'☺', 'o'}, {U'☻', 'o'}, {U'♥', '*'},
    {U'♦', '*'}, {U'♣', '*'}, {U'♠', '*'}, {U'☼', '*'}, {U'♪', '*'}, {U'♫', '*'}, {U'►', '>'},
    {U'◄', '<'}, {U'▲', '^'}, {U'▼', 'v'}, {U'↑', '^'}, {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'},
    {U'↕', '|'}, {U'↨', '|'}, {U'↔', '-'}, {U'∟', '+'}, {U'‼', '!'}, {U'■', '#'}, {U'▬', '-'},
    {U'⌂', '^'}, {U'\u00A0', ' '},
});
static_assert(kStandIns.size() == 86);

constexpr char32_t kBoxDrawingFirst = 0x2500, kBoxDrawingLast = 0x257F;
constexpr char32_t kBlocksFirst = 0x2580, kBlocksLast = 0x259F;

// Box drawing by what the character draws. The straight and dashed lines
// come in pairs, along then across (2500-250B, 254C-254F), the half lines
// one by one (2574-257F); everything else joins lines: a corner, a tee or a
// cross.
char BoxStandIn(char32_t c) {
  if (c == U'═') return '=';
  if (c == U'║') return '|';
  if (c == U'╱') return '/';
  if (c == U'╲') return '\\';
  if (c == U'╳') return 'X';
  if (c <= 0x250B || (c >= 0x254C && c <= 0x254F)) return (c - kBoxDrawingFirst) / 2 % 2 == 0 ? '-' : '|';
  if (c >= 0x2574) return c % 2 == 0 ? '-' : '|';
  return '+';
}

char BlockStandIn(char32_t c) {
  switch (c) {
    case U'░': return '.';
    case U'▒': return ':';
    case U'▓': return '%';
    case U'▀': return '"';
    case U'▄': return '_';
    case U'▌': return '[';
    case U'▐': return ']';
    default: return '#';
  }
}

std::string Lower(std::string_view text) {
  std::string lower;
  for (const char c : text) {
    if (c != '-' && c != '_') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// The codeset part of a locale's name: "en_GB.UTF-8@euro" gives "UTF-8";
// "C" and "POSIX" have ASCII.
std::string CodesetOfLocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "ANSI_X3.4-1968";
  std::string_view codeset = name.substr(dot + 1);
  return std::string(codeset.substr(0, codeset.find('@')));
}
}  // namespace

TerminalCodeset CodesetNamed(std::string_view name) {
  return Lower(name) == "utf8" ? TerminalCodeset::Utf8 : TerminalCodeset::Ascii;
}

TerminalCodeset CodesetOfEnvironment() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == nullptr) return TerminalCodeset::Ascii;  // the C locale
  // Asked of the locale itself, without changing the process's own.
  if (const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0))) {
    const TerminalCodeset codeset = CodesetNamed(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return codeset;
  }
  return CodesetNamed(CodesetOfLocaleName(name));
}

char32_t AsciiStandIn(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return c;
  if (c >= kBoxDrawingFirst && c <= kBoxDrawingLast) return static_cast<char32_t>(BoxStandIn(c));
  if (c >= kBlocksFirst && c <= kBlocksLast) return static_cast<char32_t>(BlockStandIn(c));
  for (const StandIn& stand_in : kStandIns) {
    if (stand_in.character == c) return static_cast<char32_t>(stand_in.ascii);
  }
  return U'?';
}

std::array<char32_t, 256> AsciiShapes(const std::array<char32_t, 256>& shapes) {
  std::array<char32_t, 256> ascii{};
  std::transform(shapes.begin(), shapes.end(), ascii.begin(), AsciiStandIn);
  return ascii;
}

std::string AsciiText(std::string_view utf8) {
  std::string text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t start = at;
    const auto c = DecodeUtf8(utf8, at);
    if (!c) {
      text += '?';
      at = start + 1;
    } else if (*c == '\n' || *c == '\t') {
      text += static_cast<char>(*c);
    } else {
      text += static_cast<char>(AsciiStandIn(*c));
    }
  }
  return text;
}
