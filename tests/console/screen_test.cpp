/*
 * Checks the cell model that console output is built on: colours, scrolling, and where a text goes
 * at the end of a row. Screen is tested directly, first drawn on and then read back cell by cell.
 * Two Console tests at the end add a scripted terminal to check number printing and the bell. Two
 * rules recur: a full row leaves the cursor in column 81 until more happens, and scrolling moves
 * rows 1 to 24 but never row 25.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/scripted_run.h"
#include "terminal/scripted_terminal.h"

namespace zentharo {
namespace {

using testing::Colours;
using testing::RowText;
using testing::TextAt;

// Marks every row of 1 to 25 with its own number so scrolling shows where rows went.
Screen NumberedScreen() {
  Screen screen;
  for (int row = 1; row <= Screen::Rows; ++row) {
    screen.MoveCursor(row, 1);
    screen.WriteText("row " + std::to_string(row));
  }
  return screen;
}

TEST(Screen, StartsAsBlankLightGreyOnBlackWithHiddenCursor) {
  Screen screen;
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.Contents().Cursor, CursorShape::Hidden);
}

// The low four bits are the foreground, the next three the background, and the top bit is set for
// foregrounds from 16 up. Background 9 therefore counts as 1 (14 on 9 gives 0x1E), and 16 on 0
// leaves just 0x80.
TEST(Screen, AttributeByte) {
  struct Case {
    int Foreground, Background;
    std::uint8_t Attribute;
  };
  const Case cases[] = {
      {0, 3, 0x30},  {15, 1, 0x1F}, {0, 7, 0x70},   {14, 9, 0x1E},
      {16, 0, 0x80}, {31, 7, 0xFF}, {30, 15, 0xFE}, {1, 3, 0x31},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.SetColour(c.Foreground, c.Background);
    EXPECT_EQ(screen.Attribute(), c.Attribute) << c.Foreground << " on " << c.Background;
  }
}

// Clearing includes row 25, which scrolling leaves alone.
TEST(Screen, ClearFillsAllRowsWithTheCurrentColoursAndHomesTheCursor) {
  Screen screen = NumberedScreen();
  screen.SetColour(0, 3);
  screen.Clear();
  for (int row = 1; row <= Screen::Rows; ++row) {
    EXPECT_TRUE(testing::AllAttribute(screen.Contents(), row, 1, 80, Colours(0, 3))) << row;
    EXPECT_EQ(RowText(screen.Contents(), row), std::string(80, ' '));
  }
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// LineEnd returns true when it scrolled. The cursor goes to row 24, not back to row 25, and the
// emptied row 24 takes the current colours rather than those of the rows around it.
TEST(Screen, LineEndOnRow25ScrollsRowsOneTo24AndKeepsRow25) {
  Screen screen = NumberedScreen();
  screen.SetColour(15, 1);
  screen.MoveCursor(25, 1);
  screen.Print("bar");
  EXPECT_TRUE(screen.LineEnd());
  EXPECT_EQ(TextAt(screen.Contents(), 1, 1, 5), "row 2");
  EXPECT_EQ(TextAt(screen.Contents(), 23, 1, 6), "row 24");
  EXPECT_EQ(RowText(screen.Contents(), 24), std::string(80, ' '));
  EXPECT_TRUE(testing::AllAttribute(screen.Contents(), 24, 1, 80, Colours(15, 1)));
  EXPECT_EQ(TextAt(screen.Contents(), 25, 1, 3), "bar");
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(Screen, LineEndOnRow23MovesDownAndOnRow24Scrolls) {
  Screen screen = NumberedScreen();
  screen.MoveCursor(23, 5);
  EXPECT_FALSE(screen.LineEnd());
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_TRUE(screen.LineEnd());
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(TextAt(screen.Contents(), 1, 1, 5), "row 2");
}

// The step to the next row is put off until something follows. If the cursor had already moved to
// row 3, the line end would leave it on row 4 with an empty row between.
TEST(Screen, TextEndingInColumn80LeavesTheCursorPastTheRowAndOneLineEndFollows) {
  Screen screen;
  screen.MoveCursor(2, 1);
  screen.Print(std::string(80, 'x'));
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 81);
  screen.LineEnd();
  EXPECT_EQ(screen.CursorRow(), 3);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// Only six cells are left from column 75, so all ten characters go to row 6 and the rest of row 5
// stays blank.
TEST(Screen, TextThatDoesNotFitStartsOnTheNextRow) {
  Screen screen;
  screen.MoveCursor(5, 75);
  screen.Print("0123456789");
  EXPECT_EQ(TextAt(screen.Contents(), 6, 1, 10), "0123456789");
  EXPECT_EQ(TextAt(screen.Contents(), 5, 75, 6), std::string(6, ' '));
  EXPECT_EQ(screen.CursorColumn(), 11);
}

// Moving down would gain nothing from column 1, so the text is split: 80 characters on row 3 and 5
// on row 4.
TEST(Screen, TooLongTextInColumnOneIsNotMovedButContinuesOnTheNextRow) {
  Screen screen;
  screen.MoveCursor(3, 1);
  screen.Print(std::string(85, 'y'));
  EXPECT_EQ(RowText(screen.Contents(), 3), std::string(80, 'y'));
  EXPECT_EQ(TextAt(screen.Contents(), 4, 1, 6), "yyyyy ");
}

TEST(Screen, ExactFitOnTheRestOfTheRowIsNotMoved) {
  Screen screen;
  screen.MoveCursor(7, 71);
  screen.Print("0123456789");
  EXPECT_EQ(TextAt(screen.Contents(), 7, 71, 10), "0123456789");
  EXPECT_EQ(screen.CursorColumn(), 81);
}

// The trailing blank counts in the fit. From column 68 the 13 characters before it would still end
// in column 80, yet the number moves to the next row.
TEST(Console, PrintNumberFitsThePrintedFormWithItsTrailingBlank) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.MoveCursor(10, 67);  // " 1.234568E+07 " is 14 characters: columns 67 to 80
  console.PrintNumber(12345678.0F);
  EXPECT_EQ(TextAt(console.Display().Contents(), 10, 67, 14), " 1.234568E+07 ");
  console.MoveCursor(11, 68);  // one column further it no longer fits
  console.PrintNumber(12345678.0F);
  EXPECT_EQ(TextAt(console.Display().Contents(), 12, 1, 14), " 1.234568E+07 ");
  EXPECT_EQ(TextAt(console.Display().Contents(), 11, 68, 13), std::string(13, ' '));
}

// The terminal must already show the x when it rings, so Beep sends the screen first. Both
// counters have to agree.
TEST(Console, BeepCountsRingsAndShowsTheScreenFirst) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.MoveCursor(1, 1);
  console.PrintText("x");
  console.Beep();
  console.Beep();
  EXPECT_EQ(console.BellCount(), 2);
  EXPECT_EQ(terminal.Bells(), 2);
  EXPECT_EQ(terminal.Shown().At(1, 1).Code, 'x');
}

}  // namespace
}  // namespace zentharo
