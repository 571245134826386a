// The screen-source reader: any text is a screen or a FormatError, and a
// screen it reads is written and read back the same.
#include "formats/format_error.h"
#include "formats/screen_source.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  formats::ScreenImage image;
  try {
    image = formats::ParseScreenSource(text);
  } catch (const formats::FormatError&) {
    return 0;
  }
  const std::string written = formats::FormatScreenSource(image);
  try {
    if (formats::ParseScreenSource(written) != image) FuzzFailure("the screen changed in its round trip");
  } catch (const formats::FormatError& error) {
    FuzzFailure(std::string("its own source is refused: ") + error.what());
  }
  return 0;
}
