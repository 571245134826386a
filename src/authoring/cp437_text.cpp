#include "authoring/cp437_text.h"

#include "formats/cp437.h"
#include "formats/spinner_glyphs.h"

namespace {
// Code 255 is a blank like the space; in the texts it is the no-break space,
// so that it survives a trip through the sources.
constexpr uint8_t kBlank255 = 255;
constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char kFaultMark = '?';

std::optional<uint8_t> Cp437Byte(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
  if (c == kNoBreakSpace) return kBlank255;
  for (int code = 1; code < 256; ++code) {
    if (code >= 0x20 && code < 0x7F) continue;
    if (kCp437Unicode[code] == c) return static_cast<uint8_t>(code);
  }
  return std::nullopt;
}
}  // namespace

Cp437Conversion Utf8ToCp437(std::string_view utf8) {
  Cp437Conversion result;
  std::size_t at = 0;
  for (std::size_t column = 1; at < utf8.size(); ++column) {
    const auto c = DecodeUtf8(utf8, at);
    if (!c) {
      // One fault, and one column, for a bad sequence and its continuation bytes.
      ++at;
      while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
      result.faults.push_back({column, CharacterFaultKind::Malformed});
      result.bytes += kFaultMark;
      continue;
    }
    const auto byte = Cp437Byte(*c);
    if (*c == '\t' || !byte || IsSpinnerCode(*byte)) {
      const CharacterFaultKind kind = *c == '\t' ? CharacterFaultKind::Tab
                                      : byte     ? CharacterFaultKind::SpinnerDot
                                                 : CharacterFaultKind::NoForm;
      result.faults.push_back({column, kind, *c});
      result.bytes += kFaultMark;
      continue;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    AppendUtf8(text, code == kBlank255 ? kNoBreakSpace : kCp437Unicode[code]);
  }
  return text;
}
