/*
 * Converts a place to and from its dotted text, gives the keys that reach it, and says why an
 * issue lacks it. ParsePlace checks only the form and wide bounds; PlaceProblem holds the place
 * against the file's index and the article's length. PlaceKeys looks at no issue and needs a
 * section and item of at least 1, which ParsePlace ensures.
 */
#include "hosts/place/reader_place.h"

#include <algorithm>
#include <charconv>

#include "formats/data_file_reader.h"
#include "formats/data_file_format.h"
#include "hosts/scripted/key_script.h"

namespace {
// The reader keeps the first 750 lines of an article; its fifth section
// shows the pictures.
constexpr std::size_t kMaxBodyLines = 750;
constexpr int kGallerySection = 5;
constexpr int kMostSections = static_cast<int>(kIndexSections);
constexpr int kMostItems = 10;  // the menu's list shows no more
// What a link may name; the issue says whether it has the place.
constexpr int kMostNamed = 99;
// A link may name any line; the issue says whether its article has it.
constexpr int kMostLines = 65535;

// The result is dereferenced unchecked and the error dropped, so pass only tokens that
// KeyTokenPair is sure to accept.
KeyPair Key(std::string_view token) {
  std::string error;
  return *KeyTokenPair(token, error);
}

// The whole text must be a number from 1 to `most`: "07" gives 7, while "40x" stops short of the
// end and is refused.
std::optional<int> Number(std::string_view text, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > most) {
    return std::nullopt;
  }
  return value;
}

std::string Count(int count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Lines of an article as the viewer counts them: cut at carriage returns,
// the three header lines shown as its first.
int BodyLineCount(std::string_view bytes) {
  // A last line without a carriage return still counts: "a\rb" has two lines, "a\r" one, and no
  // bytes none.
  const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r')) +
                    (bytes.empty() || bytes.back() == '\r' ? 0 : 1);
  return std::min(lines, static_cast<int>(kMaxBodyLines));
}
}  // namespace

std::optional<ReaderPlace> ParsePlace(std::string_view text) {
  std::vector<std::string_view> parts;
  // Empty parts are kept, so "3.2." yields three parts and fails in Number.
  for (std::size_t at = 0;;) {
    const std::size_t dot = text.find('.', at);
    parts.push_back(text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
    if (dot == std::string_view::npos) break;
    at = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  const std::optional<int> section = Number(parts[0], kMostNamed);
  const std::optional<int> item = Number(parts[1], kMostNamed);
  // A line left out becomes 0, but a written one starts at 1: "3.2" parses and "3.2.0" does not.
  const std::optional<int> line = parts.size() == 3 ? Number(parts[2], kMostLines) : std::optional<int>(0);
  if (!section || !item || !line) return std::nullopt;
  return ReaderPlace{*section, *item, *line};
}

std::string PlaceText(const ReaderPlace& place) {
  std::string text = std::to_string(place.section) + "." + std::to_string(place.item);
  if (place.line > 0) text += "." + std::to_string(place.line);
  return text;
}

std::vector<KeyPair> MenuKeys() { return {Key("Enter")}; }

std::vector<KeyPair> PlaceKeys(const ReaderPlace& place) {
  std::vector<KeyPair> keys = MenuKeys();
  // For 3.2.40 the keys are Enter, two Rights, one Down, Enter and 39 Downs. The counts turn
  // unsigned here, so a section of 0 would ask for a huge number of keys.
  keys.insert(keys.end(), place.section - 1, Key("Right"));
  keys.insert(keys.end(), place.item - 1, Key("Down"));
  keys.push_back(Key("Enter"));
  if (place.line > 1) keys.insert(keys.end(), place.line - 1, Key("Down"));
  return keys;
}

std::optional<std::string> PlaceProblem(std::string_view file, const ReaderPlace& place) {
  const std::string named = "this issue has no place " + PlaceText(place) + ": ";
  if (file.size() <= kIndexFileOffset) return named + "it has no index";
  const DataFileIndex index = ReadDataFileIndex(file, kIndexBytes);
  const int sections = std::min<int>(static_cast<int>(index.sections.size()), kMostSections);
  // Each number is checked before it is used as a subscript.
  if (place.section > sections) return named + "it has " + Count(sections, "section");
  const IndexSection& section = index.sections[place.section - 1];
  const int items = std::min<int>(static_cast<int>(section.items.size()), kMostItems);
  if (place.item > items) {
    return named + "section " + std::to_string(place.section) + " has " + Count(items, "item");
  }
  // Leaves before the gallery test, so a picture can be named as 5.1 but not as 5.1.1.
  if (place.line == 0) return std::nullopt;
  if (place.section == kGallerySection) return named + "a picture has no lines";
  const int lines = BodyLineCount(ArticleBytesOf(file, section.items[place.item - 1], kArticleBufferBytes));
  if (place.line > lines) return named + "its article has " + Count(lines, "line");
  return std::nullopt;
}
