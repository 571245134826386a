/*
 * Holds the code page 437 table and converts single characters to and from UTF-8. The table maps a
 * byte to its character by index; the two functions work on any Unicode character and do not
 * consult it.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The shapes of code page 437 as Unicode characters, control codes included
// as the glyphs the PC shows for them. Code 0 shows as a space.
constexpr auto kCp437Unicode = std::to_array<char32_t>({
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
});
// Each byte value needs its own entry, because the position in the table is the code: a glyph left
// out would shift all those after it.
static_assert(kCp437Unicode.size() == 256);

// UTF-8 encoding of one character.
inline void AppendUtf8(std::string& out, char32_t c) {
  // The size of c picks one to four bytes; the first carries the top bits and each later one six
  // more. é, U+00E9, becomes C3 A9, and ☺, U+263A, becomes E2 98 BA. The value is not checked, so
  // c must be a valid character.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 character at `at` and moves past it; nothing for a
// malformed or cut-off sequence, an overlong form (C0 AF for '/'), a
// surrogate or a code past U+10FFFF.
inline std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  // Needs at < text.size(). The cast keeps bytes from 0x80 up from turning negative where char is
  // signed.
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t c = lead;
  if (lead >= 0x80) {
    // The lead byte's high bits give the number of bytes to follow, and the mask keeps its
    // remaining bits as the top of the character.
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07;
    } else {
      // A byte from 80 to BF can only continue a character, and F8 and above start none.
      return std::nullopt;
    }
  }
  for (int i = 1; i <= extra; ++i) {
    if (at + i >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // For C3 A9, c starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
    c = (c << 6) | (next & 0x3F);
  }
  // Indexed by extra: the smallest code that needs that many following bytes. E0 80 AF decodes to
  // 0x2F, below 0x800, and is refused.
  static constexpr char32_t kShortestForm[] = {0, 0x80, 0x800, 0x10000};
  if (c < kShortestForm[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  // Reached only on success. After a failure the position is unchanged, so a caller in a loop must
  // step on by itself or it would meet the same byte again.
  at += static_cast<std::size_t>(extra) + 1;
  return c;
}
