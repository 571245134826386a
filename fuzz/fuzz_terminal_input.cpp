// The terminal input parser driven as the terminal host drives it: bytes
// arrive in pieces, each piece is parsed as far as it goes with more to
// come, what was parsed is dropped, and once input stops the rest is parsed
// as final. Every parse must move on or leave the source where it was.
#include <vector>

#include "fuzz_support.h"
#include "hosts/input/key_table.h"
#include "hosts/terminal/input_parser.h"

namespace {
void ParseAvailable(std::vector<uint8_t>& input, bool more_may_follow) {
  ByteSource source(input, more_may_follow);
  for (;;) {
    const std::size_t before = source.Mark();
    const ParseResult result = ParseInput(source);
    if (result.status != ParseStatus::Parsed) {
      if (source.Mark() != before) FuzzFailure("a parse that found nothing moved the source");
      if (result.status == ParseStatus::Incomplete && !more_may_follow) FuzzFailure("incomplete with nothing to come");
      break;
    }
    if (source.Mark() == before) FuzzFailure("a parsed event took no bytes");
    if (const auto* key = std::get_if<KeyEvent>(&result.event)) TranslateKey(key->key, key->modifiers);
  }
  input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(source.Mark()));
}
}  // namespace

// The first byte of each piece says how long the piece is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> input;
  for (std::size_t at = 0; at < size;) {
    const std::size_t piece = std::min<std::size_t>(data[at] % 16 + 1, size - at - 1);
    input.insert(input.end(), data + at + 1, data + at + 1 + piece);
    at += piece + 1;
    ParseAvailable(input, true);
  }
  ParseAvailable(input, false);
  if (!input.empty()) FuzzFailure("final input left unparsed");
  return 0;
}
