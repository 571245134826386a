// The BIOS teletype, as DOS output (functions 02h and 09h, and writes to
// standard output) reaches it: characters at the cursor, the controls that
// act, the wrap at column 80 and the scroll below row 25.
#include <gtest/gtest.h>

#include <string>

#include "pc/video_bios.h"
#include "support/fake_host.h"

namespace {
struct TeletypeCase {
  const char* what;
  int start_col, start_row;  // 0-based
  std::string text;
  int col, row;  // where the cursor ends, 0-based
  int check_row;  // 1-based: the row that must read `shows` from column 1
  const char* shows;
};

class Teletype : public testing::TestWithParam<TeletypeCase> {};

TEST_P(Teletype, WritesAndMovesAsTheBiosDoes) {
  TestMachine test;
  const TeletypeCase& c = GetParam();
  test.machine.video.cursor_col = static_cast<uint8_t>(c.start_col);
  test.machine.video.cursor_row = static_cast<uint8_t>(c.start_row);
  for (const char ch : c.text) TeletypeOutput(test.machine, static_cast<uint8_t>(ch));
  EXPECT_EQ(test.machine.video.cursor_col, c.col);
  EXPECT_EQ(test.machine.video.cursor_row, c.row);
  const std::string shows = c.shows;
  EXPECT_EQ(ScreenText(test.machine, 1, c.check_row, static_cast<int>(shows.size())), shows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Teletype,
    testing::Values(TeletypeCase{"text_and_line_end", 0, 0, "ab\r\ncd", 2, 1, 2, "cd"},
                    TeletypeCase{"bell_shows_nothing", 0, 0, "a\ab", 2, 0, 1, "ab"},
                    TeletypeCase{"backspace_steps_back", 0, 0, "ab\bc", 2, 0, 1, "ac"},
                    TeletypeCase{"backspace_stops_at_column_1", 0, 0, "\bx", 1, 0, 1, "x"},
                    TeletypeCase{"wraps_at_column_80", 79, 0, "yz", 1, 1, 2, "z"},
                    // Below row 25 the whole screen moves up a row.
                    TeletypeCase{"scrolls_below_row_25", 0, 23, "up\r\nlast\r\n", 0, 24, 24, "last"}),
    [](const testing::TestParamInfo<TeletypeCase>& info) { return std::string(info.param.what); });
}  // namespace
