/*
 * Paints grids through ScreenPainter, feeds the bytes to a VtermScreen and compares what that
 * terminal shows with the grid, cell for cell. Painter and terminal both carry state from one
 * frame to the next, so the bytes of a frame have to reach the terminal before the next frame is
 * judged. Other tests look at the bytes themselves: how many a small change costs, whether a
 * scroll was used, and whether a hint about changed rows alters them. The PainterOnTerminal tests
 * run once for each terminal size and setting in the table near the end.
 */
#include "hosts/terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <random>

#include "hosts/terminal/vterm_screen.h"

namespace {
// Undoes Packed: the casts keep the low eight bits of each shifted value, so 0x0000AA gives {0, 0,
// 170}. It fits 24-bit colours only, not the palette indexes of the other depths.
Rgb8 ColourOf(TerminalColour colour) {
  return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
          static_cast<uint8_t>(colour)};
}

// Red and green are widened before the shift, so the result is built in TerminalColour's own type.
// Packed(255, 255, 85) is 0xFFFF55.
TerminalColour Packed(uint8_t red, uint8_t green, uint8_t blue) {
  return (TerminalColour{red} << 16) | (TerminalColour{green} << 8) | blue;
}

// Where the terminal shows a different cell than the grid, described.
std::string Differences(const VtermScreen& terminal, const ScreenPlacement& placement,
                        const CellGrid& grid) {
  std::string out;
  int reported = 0;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const VtermScreen::Cell cell = terminal.At(placement.top + row, placement.left + column);
      const TerminalCell& want = grid[row][column];
      // A blank shows no foreground.
      const bool blank = want.character == U' ';
      if (cell.character == want.character &&
          (blank || cell.foreground == ColourOf(want.foreground)) &&
          cell.background == ColourOf(want.background)) {
        continue;
      }
      // All differing cells are counted but only the first five described, which keeps a failure
      // message readable when a whole screen is off.
      if (++reported <= 5) {
        out += "row " + std::to_string(row) + " column " + std::to_string(column) + "; ";
      }
    }
  }
  return reported == 0 ? "" : std::to_string(reported) + " cells differ: " + out;
}

// Text that differs from line to line as prose does.
std::string ArticleLine(int number) {
  static constexpr std::array<std::string_view, 8> kWords = {
      "the", "demo", "party", "was", "loud", "and", "a", "great"};
  // Seeded with the line number, so a number gives the same text on every call. The scrolling test
  // depends on that: two screens one line apart must share their common lines exactly.
  std::mt19937 random(static_cast<unsigned>(number));
  std::string line;
  // The longest words add six characters with their space, so a line ends between 60 and 65 long,
  // around the 64 columns of the window.
  while (line.size() < 60) {
    line += kWords[random() % kWords.size()];
    line += ' ';
  }
  return line;
}

// A screen like the viewer's: a frame, lines of text inside, a bar beside.
CellGrid ArticleScreen(int first_line) {
  CellGrid grid;
  const TerminalColour frame = Packed(170, 170, 170), paper = Packed(0, 0, 170);
  for (auto& row : grid) row.fill({U'░', frame, Packed(0, 0, 0)});
  for (int row = 4; row <= 20; ++row) {
    grid[row][7] = {U'┃', frame, paper};
    grid[row][72] = {U'┃', frame, paper};
    // Row 4 shows first_line. With first_line one higher, rows 4 to 19 show what rows 5 to 20
    // showed, and only row 20 has new text.
    const std::string line = ArticleLine(first_line + row - 4);
    for (int column = 8; column < 72; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - 8);
      // Short lines are padded with spaces up to column 71, and a 65th character is cut off.
      grid[row][column] = {at < line.size() ? static_cast<char32_t>(line[at]) : U' ',
                           Packed(255, 255, 85), paper};
    }
  }
  // The mark stays within rows 4 to 20 and goes down as the text goes up: row 5 for first_line 1,
  // row 6 for 2. A scroll of whole rows carries it the wrong way, so the painter has to put it
  // right.
  grid[4 + first_line % 17][74] = {U'█', Packed(85, 255, 255), Packed(0, 0, 0)};
  return grid;
}

CellGrid RandomScreen(std::mt19937& random) {
  static constexpr std::u32string_view kCharacters = U" abcXYZ░▒▓│┤╡╗╝█▄▌▐▀αßΓπ·■";
  CellGrid grid;
  for (auto& row : grid) {
    for (auto& cell : row) {
      // Four foregrounds and three backgrounds are few enough that neighbouring cells sometimes
      // share a colour and sometimes do not, so both cases of switching colours come up.
      cell.character = kCharacters[random() % kCharacters.size()];
      cell.foreground = Packed(static_cast<uint8_t>(random() % 4 * 85), 0, 255);
      cell.background = Packed(0, static_cast<uint8_t>(random() % 3 * 85), 0);
    }
  }
  return grid;
}

// A terminal size and the features the painter is told it may use. Background erase is on unless a
// case turns it off.
struct PlacementCase {
  int terminal_columns, terminal_rows;
  bool left_right_margins;
  bool background_erase = true;
};

class PainterOnTerminal : public testing::TestWithParam<PlacementCase> {
 protected:
  // Centres the screen, with an odd spare row or column going to the bottom or right: 81 columns
  // give left 0 and one spare column, 100 give left 10. The painter gets its placement and
  // settings before the first Paint.
  PainterOnTerminal()
      : terminal_(GetParam().terminal_rows, GetParam().terminal_columns),
        painter_(ColourDepth::Direct24) {
    placement_.terminal_columns = GetParam().terminal_columns;
    placement_.terminal_rows = GetParam().terminal_rows;
    placement_.left = (placement_.terminal_columns - kTextColumns) / 2;
    placement_.top = (placement_.terminal_rows - kTextRows) / 2;
    painter_.Place(placement_);
    painter_.UseLeftRightMargins(GetParam().left_right_margins);
    painter_.UseBackgroundErase(GetParam().background_erase);
  }

  // The terminal gets exactly the bytes the painter produced, which keeps it in step with what the
  // painter believes is shown. They are returned so that a test can measure or search them.
  std::string Paint(const CellGrid& grid) {
    std::string bytes;
    painter_.Paint(grid, bytes);
    terminal_.Feed(bytes);
    return bytes;
  }

  VtermScreen terminal_;
  ScreenPainter painter_;
  ScreenPlacement placement_;
};

TEST_P(PainterOnTerminal, TheTerminalShowsEveryFrameCellForCell) {
  std::mt19937 random(9);
  CellGrid grid = RandomScreen(random);
  Paint(grid);
  ASSERT_EQ(Differences(terminal_, placement_, grid), "");
  for (int frame = 0; frame < 20; ++frame) {
    // Some cells change, and now and then rows move.
    for (int change = 0; change < 150; ++change) {
      auto& cell = grid[random() % kTextRows][random() % kTextColumns];
      // A whole random screen is drawn for the sake of its first cell. The generator's fixed seed
      // makes the run repeatable, so another draw added here changes all later frames.
      cell = RandomScreen(random)[0][0];
    }
    if (frame % 3 == 0) {
      const int shift = static_cast<int>(random() % 5) + 1;
      // Moves rows up by 1 to 5. Going from the top down, each source row is read before it is
      // overwritten.
      for (int row = 3; row + shift < 22; ++row) grid[row] = grid[row + shift];
    }
    if (frame % 4 == 1) {
      // Moves rows 4 to 19 down by two, from the bottom up so that no source is overwritten first.
      // Frame 9 does both moves, one after the other.
      for (int row = 21; row >= 6; --row) grid[row] = grid[row - 2];
    }
    Paint(grid);
    ASSERT_EQ(Differences(terminal_, placement_, grid), "") << "frame " << frame;
  }
  // Outside the screen the terminal stays blank.
  for (int row = 0; row < placement_.terminal_rows; ++row) {
    for (int column = 0; column < placement_.terminal_columns; ++column) {
      const bool inside = row >= placement_.top && row < placement_.top + kTextRows &&
                          column >= placement_.left && column < placement_.left + kTextColumns;
      if (!inside) {
        ASSERT_EQ(terminal_.At(row, column).character, U' ') << row << "," << column;
        // The background is checked too, since a scroll or an erase that reached past the screen
        // could leave its colour there without leaving a character.
        ASSERT_TRUE(terminal_.At(row, column).default_background) << row << "," << column;
      }
    }
  }
}

TEST_P(PainterOnTerminal, ScrollingTheArticleByALineSendsAFewHundredBytes) {
  Paint(ArticleScreen(1));
  const std::string down = Paint(ArticleScreen(2));
  EXPECT_EQ(Differences(terminal_, placement_, ArticleScreen(2)), "");
  // The new line's 64 characters and little more where only the window
  // scrolls; its frame too where whole rows do.
  const std::size_t most = GetParam().left_right_margins ? 260u : 400u;
  EXPECT_LT(down.size(), most) << testing::PrintToString(down);
  // Scrolls the region up or down with margins, else deletes or inserts a line.
  const bool margins = GetParam().left_right_margins;
  EXPECT_NE(down.find(margins ? "\x1b[S" : "\x1b[M"), std::string::npos) << "scrolls up";
  // Going back, the article's first line has to be sent again, because it left the terminal when
  // the region scrolled up.
  const std::string up = Paint(ArticleScreen(1));
  EXPECT_EQ(Differences(terminal_, placement_, ArticleScreen(1)), "");
  EXPECT_LT(up.size(), most) << testing::PrintToString(up);
  EXPECT_NE(up.find(margins ? "\x1b[T" : "\x1b[L"), std::string::npos) << "scrolls down";
}

TEST_P(PainterOnTerminal, AnUnchangedFrameSendsNothing) {
  std::mt19937 random(4);
  const CellGrid grid = RandomScreen(random);
  Paint(grid);
  // UpToDate and Paint must agree: where the first says true, the second returns false and adds no
  // bytes.
  EXPECT_TRUE(painter_.UpToDate(grid));
  std::string bytes;
  EXPECT_FALSE(painter_.Paint(grid, bytes));
  EXPECT_EQ(bytes, "");
}

TEST_P(PainterOnTerminal, OneChangedCellSendsOnlyThatCell) {
  std::mt19937 random(5);
  CellGrid grid = RandomScreen(random);
  Paint(grid);
  // Neither the character nor the colours occur in RandomScreen, so the cell is sure to differ.
  // The limit below leaves room for a cursor position, two 24-bit colours and the character, but
  // not for a repainted row.
  grid[12][40] = {U'Ω', Packed(1, 2, 3), Packed(4, 5, 6)};
  const std::string bytes = Paint(grid);
  EXPECT_EQ(Differences(terminal_, placement_, grid), "");
  EXPECT_LT(bytes.size(), 50u);
}

TEST_P(PainterOnTerminal, ForgettingRepaintsEverything) {
  std::mt19937 random(6);
  const CellGrid grid = RandomScreen(random);
  Paint(grid);
  // These bytes go round the painter, which still takes the grid to be on show. Without Forget the
  // next Paint would send nothing, as for any unchanged frame.
  terminal_.Feed("\x1b[H\x1b[2Jgarbage");
  painter_.Forget();
  Paint(grid);
  EXPECT_EQ(Differences(terminal_, placement_, grid), "");
}

// Told which rows changed, the painter looks at no others and sends what
// it sends when it looks at all of them.
TEST_P(PainterOnTerminal, PaintingTheChangedRowsSendsWhatPaintingAllSends) {
  // Set up just as painter_ is and given the same frames, so any difference in the bytes can come
  // only from the row hint. No terminal is needed here.
  ScreenPainter all_rows(ColourDepth::Direct24);
  all_rows.Place(placement_);
  all_rows.UseLeftRightMargins(GetParam().left_right_margins);
  all_rows.UseBackgroundErase(GetParam().background_erase);
  std::mt19937 random(11);
  CellGrid grid = RandomScreen(random), before = grid;
  for (int frame = 0; frame < 24; ++frame) {
    // Frames take turns: rows moved down by two, changes that show nowhere, and otherwise 1 +
    // frame * 7 random cells, from 1 in frame 0 to 162 in frame 23.
    if (frame % 4 == 1) {
      for (int row = 21; row >= 6; --row) grid[row] = grid[row - 2];
    } else if (frame % 4 == 2) {
      // A blank's foreground shows nowhere, and a cell changed back is as it was.
      for (auto& cell : grid[7]) {
        if (cell.character == U' ') cell.foreground = Packed(9, 9, 9);
      }
      const TerminalCell kept = grid[9][3];
      grid[9][3] = RandomScreen(random)[0][0];
      grid[9][3] = kept;
    } else {
      for (int change = 0; change < 1 + frame * 7; ++change) {
        grid[random() % kTextRows][random() % kTextColumns] = RandomScreen(random)[0][0];
      }
    }
    TextRows changed;
    // The hint must name every row that differs from the last painted frame, and it may name more.
    // Row 9 is always named, changed or not, to show that an extra row costs no bytes.
    for (int row = 0; row < kTextRows; ++row) changed[row] = grid[row] != before[row];
    changed.set(9);
    if (frame == 13) {
      // After Forget the hint is not enough, as it covers only changes since the last frame. The
      // hinted painter must send the other rows as well, or it falls short of the one that looks
      // at all rows.
      painter_.Forget();
      all_rows.Forget();
    }
    ASSERT_EQ(painter_.UpToDate(grid, changed), all_rows.UpToDate(grid)) << "frame " << frame;
    std::string hinted, whole;
    painter_.Paint(grid, changed, hinted);
    all_rows.Paint(grid, whole);
    ASSERT_EQ(hinted, whole) << "frame " << frame;
    // The next hint is worked out against the frame just painted, so this has to follow both Paint
    // calls.
    before = grid;
  }
}

// 80 by 25 leaves nothing around the screen, 81 columns leave one at the right, and 100 by 30
// leaves space on all four sides. The last two cases run without background erase.
INSTANTIATE_TEST_SUITE_P(Sizes, PainterOnTerminal,
                         testing::Values(PlacementCase{80, 25, false}, PlacementCase{100, 30, false},
                                         PlacementCase{81, 40, false}, PlacementCase{81, 25, false},
                                         PlacementCase{80, 25, true},
                                         PlacementCase{100, 30, true},
                                         PlacementCase{80, 25, false, false},
                                         PlacementCase{100, 30, true, false}));
}  // namespace

namespace {
// In 256 and 16 colours the terminal is told palette indexes: the nearest
// of the xterm palette, or the 16 colours in ANSI order.
TEST(PainterColours, IndexedDepthsNameTheirPaletteColours) {
  for (const ColourDepth depth : {ColourDepth::Indexed256, ColourDepth::Ansi16}) {
    VtermScreen terminal(25, 80);
    ScreenPainter painter(depth);
    painter.Place({});
    CellGrid grid;
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        // The foreground steps through 16 colours along a row. The background changes every 16
        // columns and shifts by one each row, so over the screen every foreground meets each of
        // the first eight colours as background.
        const Rgb8 foreground = kVgaTextColours[column % 16];
        const Rgb8 background = kVgaTextColours[(column / 16 + row) % 8];
        grid[row][column] = {U'x', ToTerminalColour(depth, foreground),
                             ToTerminalColour(depth, background)};
      }
    }
    std::string bytes;
    painter.Paint(grid, bytes);
    terminal.Feed(bytes);
    // BIOS order to ANSI order: blue and red swap places.
    constexpr std::array<int, 16> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        const VtermScreen::Cell cell = terminal.At(row, column);
        const auto want = [&](TerminalColour colour) {
          // In 16 colours the grid holds an index in BIOS order while the terminal reports ANSI
          // order, so 1 (blue) must come back as 4. In 256 colours the index arrives unchanged.
          return depth == ColourDepth::Ansi16 ? kAnsiIndex[colour] : static_cast<int>(colour);
        };
        ASSERT_EQ(cell.foreground_index, want(grid[row][column].foreground)) << row << "," << column;
        ASSERT_EQ(cell.background_index, want(grid[row][column].background)) << row << "," << column;
      }
    }
  }
}
// A blank shows no foreground, the no-break space (code page 437's last
// character) as much as the space: only its background is painted anew.
TEST(PainterBlanks, ABlankInAnotherForegroundIsTheSameBlank) {
  for (const char32_t blank : {U' ', U'\u00A0'}) {
    ScreenPainter painter(ColourDepth::Direct24);
    painter.Place({});
    CellGrid grid;
    for (auto& row : grid) row.fill({blank, Packed(255, 255, 85), Packed(0, 0, 170)});
    std::string bytes;
    painter.Paint(grid, bytes);
    // Character and background stay as painted and only the foreground differs, so the painter has
    // nothing to send.
    for (auto& row : grid) row.fill({blank, Packed(255, 85, 85), Packed(0, 0, 170)});
    EXPECT_TRUE(painter.UpToDate(grid)) << static_cast<uint32_t>(blank);
    bytes.clear();
    EXPECT_FALSE(painter.Paint(grid, bytes)) << testing::PrintToString(bytes);
  }
}
}  // namespace
