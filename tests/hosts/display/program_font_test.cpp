#include "hosts/display/program_font.h"

#include <gtest/gtest.h>

#include "pc/adapter_font.h"
#include "program/resources/text_font.h"
#include "support/fake_host.h"

namespace {

// What the dumps name the adapter's font by, and the shapes a terminal
// shows its glyphs as: the program's own only where the program's font is
// both loaded and known to the host.
TEST(ProgramFont, TheFontIsNamedByWhatTheAdapterHolds) {
  TestMachine test;
  Machine& machine = test.machine;
  const std::optional<ProgramFont> program = ProgramFont{&TextFont, &TextFontUnicode};
  std::array<uint8_t, 4096> edited = kAdapterFont;
  edited[65 * 16 + 3] ^= 0x10;
  struct Case {
    const char* what;
    const std::array<uint8_t, 4096>& loaded;
    std::optional<ProgramFont> known;
    const char* name;
    const std::array<char32_t, 256>& unicode;
  };
  const Case cases[] = {
      {"the adapter's own", kAdapterFont, program, "builtin", kAdapterFontUnicode},
      {"the program's", TextFont, program, "program", TextFontUnicode},
      {"the program's, to a host that was not told of it", TextFont, std::nullopt, "other", kAdapterFontUnicode},
      {"one glyph changed", edited, program, "other", kAdapterFontUnicode},
  };
  for (const Case& c : cases) {
    machine.video.font = c.loaded;
    EXPECT_EQ(FontName(c.known, machine), c.name) << c.what;
    EXPECT_EQ(&FontUnicode(c.known, machine), &c.unicode) << c.what;
  }
}

}  // namespace
