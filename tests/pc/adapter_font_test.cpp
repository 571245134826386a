/*
 * Checks the adapter's font table, 16 bytes to a glyph: its characters match the code page 437
 * table, only the expected codes are blank, and code 205 keeps two separate lines.
 */
#include "pc/adapter_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "formats/cp437.h"

namespace {

int SetPixels(int code) {
  int count = 0;
  for (int row = 0; row < 16; ++row) count += std::popcount(kAdapterFont[code * 16 + row]);
  return count;
}

TEST(AdapterFont, ShowsCodePage437) { EXPECT_EQ(kAdapterFontUnicode, kCp437Unicode); }

TEST(AdapterFont, EveryVisibleCodeHasAGlyphAndZeroIsBlank) {
  for (int code = 1; code < 256; ++code) {
    // In code page 437, 32 is the space and 255 the no-break space, so both must be empty.
    const bool blank = code == 32 || code == 255;
    EXPECT_EQ(SetPixels(code) == 0, blank) << "code " << code;
  }
  EXPECT_EQ(SetPixels(0), 0);
}

TEST(AdapterFont, KeepsTheDoubleLinesDouble) {
  // 205 as the adapter has it: two rows with a gap, unlike the program's font.
  std::vector<int> rows;
  for (int row = 0; row < 16; ++row) {
    if (kAdapterFont[205 * 16 + row] == 0xFF) {
      rows.push_back(row);
    } else {
      EXPECT_EQ(kAdapterFont[205 * 16 + row], 0) << row;
    }
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_GT(rows[1] - rows[0], 1);
}

}  // namespace
