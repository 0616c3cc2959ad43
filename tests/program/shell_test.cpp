// The title screen, the main menu, the selection error and quitting, as the user sees them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/scripted_run.h"

namespace zentharo {
namespace {

using testing::Colours;
using testing::RunWithTyping;

// The high digit is the background colour and the low digit the foreground: 0x1F is background 1
// (blue) with foreground 15 (bright white).
constexpr std::uint8_t Cyan = 0x30;      // black on cyan
constexpr std::uint8_t White = 0x1F;     // bright white on blue
constexpr std::uint8_t BoxLines = 0x1E;  // yellow on blue
constexpr std::uint8_t Panel = 0x70;     // black on light grey
constexpr std::uint8_t Shadow = 0x00;    // black on black

// An expected screen, drawn by hand from the layout the user should see.
struct Picture {
  // The drawing methods change cells only, and so does SameCells compare only cells; where the
  // cursor matters, a test checks its position separately.
  Frame frame;
  explicit Picture(std::uint8_t background) {
    for (auto& cell : frame.Cells) cell = Cell{' ', background};
  }
  // Rows and columns count from 1, and text runs right from its start with no wrapping, so a
  // caller must keep it within the row. Later calls overwrite earlier ones, so the order of
  // drawing decides what is seen.
  void Text(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The cast to an unsigned byte keeps codes above 127, such as the 205 of a box edge, from
      // turning negative where char is signed.
      frame.At(row, column + static_cast<int>(i)) =
          Cell{static_cast<std::uint8_t>(text[i]), attribute};
    }
  }
  // The count must not be negative: it becomes the length of a string, and a negative one would
  // convert to a huge size.
  void Fill(int row, int column, int count, std::uint8_t code, std::uint8_t attribute) {
    Text(row, column, std::string(static_cast<std::size_t>(count), static_cast<char>(code)),
         attribute);
  }
  // The edges are drawn at full width first and the corners then replace their ends, so corners
  // must come second. The inside is left as it was: Box(4, 7, 20, 62) leaves columns 21 to 61, 41
  // wide, on rows 5 and 6 for the caller to fill.
  void Box(int top, int bottom, int left, int right, std::uint8_t attribute) {
    Fill(top, left, right - left + 1, 205, attribute);
    Fill(bottom, left, right - left + 1, 205, attribute);
    Fill(top, left, 1, 201, attribute);
    Fill(top, right, 1, 187, attribute);
    Fill(bottom, left, 1, 200, attribute);
    Fill(bottom, right, 1, 188, attribute);
    for (int row = top + 1; row < bottom; ++row) {
      Fill(row, left, 1, 186, attribute);
      Fill(row, right, 1, 186, attribute);
    }
  }
};

// Compares two screens cell by cell, naming the first few differences.
::testing::AssertionResult SameCells(const Frame& actual, const Frame& expected) {
  int differences = 0;
  std::string report;
  for (int row = 1; row <= Frame::Rows; ++row) {
    for (int column = 1; column <= Frame::Columns; ++column) {
      const Cell a = actual.At(row, column);
      const Cell e = expected.At(row, column);
      if (a == e) continue;
      // Every difference is counted but only five are spelled out, so a wholly wrong screen still
      // gives a readable failure with the true total.
      if (++differences <= 5) {
        report += "\n  at " + std::to_string(row) + "," + std::to_string(column) + ": code " +
                  std::to_string(a.Code) + " attribute " + std::to_string(a.Attribute) +
                  ", expected code " + std::to_string(e.Code) + " attribute " +
                  std::to_string(e.Attribute);
      }
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " cells differ" << report;
}

Frame ExpectedTitleScreen() {
  Picture p(0x31);  // blue on cyan: the colours the title screen clears with
  // Padding makes the bar cover the whole row: 35 + 9 + 36 = 80 columns.
  p.Text(1, 1, std::string(35, ' ') + "VELTRANIX" + std::string(36, ' '), White);
  p.Box(4, 7, 20, 62, BoxLines);
  p.Text(5, 21, std::string(16, ' ') + "ZENTHARO" + std::string(17, ' '), White);
  p.Fill(6, 21, 41, ' ', White);
  // The shadow lies one row down and two columns right of the box: columns 63 and 64 beside rows 5
  // to 7, then row 8 from column 22 to 64.
  for (int row = 5; row <= 7; ++row) p.Fill(row, 63, 2, ' ', Shadow);
  p.Fill(8, 22, 43, ' ', Shadow);
  p.Box(10, 19, 20, 62, BoxLines);
  const std::string_view description[] = {
      "       This program calculates the time  ", " constant for RC and R/L series dc       ",
      " circuits. It also calculates the value  ", " of the charge at each of the 5 time     ",
      " constants to it's full charge or        ", " discharge. This program can also be used",
      " to calculate the value of the charge at ", " any instant during charge or discharge. ",
  };
  // Each line is 41 columns wide, exactly the inside of the box, so the eight lines fill rows 11
  // to 18 and leave no background showing.
  for (int line = 0; line < 8; ++line) p.Text(11 + line, 21, description[line], White);
  for (int row = 11; row <= 19; ++row) p.Fill(row, 63, 2, ' ', Shadow);
  p.Fill(20, 22, 43, ' ', Shadow);
  p.Fill(24, 1, 80, ' ', White);
  p.Text(25, 1, std::string(28, ' ') + "Press <ENTER> to continue." + std::string(26, ' '), White);
  return p.frame;
}

Frame ExpectedMainMenu() {
  Picture p(Cyan);
  p.Text(1, 1, std::string(32, ' ') + "QUOR - ZENTHARO" + std::string(33, ' '), White);
  // This box is 54 columns wide with 52 inside, which the title fills as 22 + 9 + 21.
  p.Box(5, 7, 13, 66, BoxLines);
  p.Text(6, 14, std::string(22, ' ') + "MAIN MENU" + std::string(21, ' '), BoxLines);
  const std::string_view lines[] = {
      " (1) Calculate an RC time constant.                   ",
      " (2) Calculate an RL time constant.                   ",
      " (3) Calculate instantanious voltage drops,           ",
      "     and current for a time in an RC dc circuit.      ",
      " (4) Calculate instantanious voltage drops,           ",
      "     and current for a time in an RL dc circuit.      ",
      " (5) Calculate instantanious time for a voltage       ",
      "     drop across the resistance of an RL dc circuit.  ",
      " (6) Calculate instantanious time for a voltage       ",
      "     drop across the resistance of a RC dc circuit.   ",
      " (7) Quit this program.                               ",
      "                                                      ",
      "     Selection is                                     ",
      "                                                      ",
  };
  // The panel lines are as wide as the box, borders included, and start on row 8, straight below
  // its bottom edge; the last falls on row 21.
  for (int line = 0; line < 14; ++line) p.Text(8 + line, 13, lines[line], Panel);
  // The selection field is cut into the panel at columns 31 to 33, so it must be drawn after the
  // panel lines, which would otherwise cover it in grey.
  p.Fill(20, 31, 3, ' ', White);
  // Box and panel cast one shadow together, so it runs from row 6, one below the box's top, to row
  // 22, one below the panel's end.
  for (int row = 6; row <= 21; ++row) p.Fill(row, 67, 2, ' ', Shadow);
  p.Fill(22, 14, 55, ' ', Shadow);
  p.Fill(24, 1, 80, ' ', White);
  p.Text(25, 1,
         std::string(17, ' ') + "Make a selection from the MAIN MENU then <ENTER>." +
             std::string(14, ' '),
         White);
  return p.frame;
}

// The menu's top row has these colours too, so it is the message that tells the two screens apart.
// The caller also compares the whole screen.
bool IsSelectionError(const Frame& frame) {
  return testing::TextAt(frame, 11, 16, 46) == "You must select from 1 to 7 from the MAIN MENU" &&
         testing::AllAttribute(frame, 1, 1, 80, White);
}

TEST(TitleScreen, LooksAsDrawnAfterTheBarScrolledItUpOneRow) {
  const auto run = RunWithTyping("");
  // A fatal assertion, because indexing a missing prompt below would read past the end.
  ASSERT_GE(run.Prompts.size(), 1U);
  const Frame& shown = run.Prompts[0];
  EXPECT_TRUE(SameCells(shown, ExpectedTitleScreen()));
  EXPECT_EQ(shown.CursorRow, 25);
  // The prompt has 28 blanks and 26 characters, so the cursor waits in column 55, right after its
  // full stop.
  EXPECT_EQ(shown.CursorColumn, 55);
  EXPECT_EQ(shown.Cursor, CursorShape::Underline);
  EXPECT_EQ(run.Bells, 0);
}

TEST(MainMenu, LooksAsDrawnWithTheCursorInTheSelectionField) {
  // The single ENTER answers the title screen, so prompt 0 is the title and prompt 1 the menu.
  const auto run = RunWithTyping("\r");
  ASSERT_GE(run.Prompts.size(), 2U);
  EXPECT_TRUE(SameCells(run.Prompts[1], ExpectedMainMenu()));
  // The field begins at column 31 but typing begins at 32, one blank in.
  EXPECT_EQ(run.Prompts[1].CursorRow, 20);
  EXPECT_EQ(run.Prompts[1].CursorColumn, 32);
}

TEST(MainMenu, AnswerTypedOnTheTitleScreenIsIgnored) {
  const auto run = RunWithTyping("anything at all\r");
  ASSERT_GE(run.Prompts.size(), 2U);
  EXPECT_TRUE(SameCells(run.Prompts[1], ExpectedMainMenu()));
}

TEST(MainMenu, SevenClearsTheScreenToBlueAndEndsWithStatusZero) {
  // Different spellings of one value, 0.7E1 being 0.7 times 10, must all quit.
  for (const std::string_view selection : {"7", "7.0", "0.7E1", "  7"}) {
    const auto run = RunWithTyping("\r" + std::string(selection) + "\r");
    EXPECT_EQ(run.Status, 0) << selection;
    Picture blue(White);
    EXPECT_TRUE(SameCells(run.Final, blue.frame)) << selection;
    EXPECT_EQ(run.Final.CursorRow, 1);
    EXPECT_EQ(run.Final.CursorColumn, 1);
    EXPECT_EQ(run.Bells, 0);
  }
}

TEST(MainMenu, SelectionOutsideOneToSevenShowsTheErrorWithOneBeepThenAFreshMenu) {
  // 1.5 is refused rather than rounded to a neighbouring choice, &H8 is hexadecimal 8 and so just
  // out of range, and the empty answer and plain letters select nothing.
  for (const std::string_view selection :
       {"9", "1.5", "0", "8", "-1", "M", "abc", "", "1 2", "1E+999", "&H8"}) {
    // The text before the last ENTER answers the error screen's own prompt; the fresh menu
    // compared below shows that it has no effect.
    const auto run = RunWithTyping("\r" + std::string(selection) + "\rtyped here\r");
    // Title, menu, error and menu again: exactly four reads, the last of which finds the input at
    // its end.
    ASSERT_EQ(run.Prompts.size(), 4U) << selection;
    const Frame& error = run.Prompts[2];
    EXPECT_TRUE(IsSelectionError(error)) << selection;
    Picture expected(White);
    expected.Text(11, 16, "You must select from 1 to 7 from the MAIN MENU", White);
    expected.Text(13, 18, "Press <ENTER> to return to the MAIN MENU.", White);
    EXPECT_TRUE(SameCells(error, expected.frame)) << selection;
    EXPECT_EQ(error.CursorRow, 13);
    // The 41-character prompt starts at column 18, so the cursor rests at 18 + 41 = 59.
    EXPECT_EQ(error.CursorColumn, 59);
    // The difference between the counts at the two prompts ties the beep to this refusal and to
    // nothing earlier.
    EXPECT_EQ(run.BellsBefore[2] - run.BellsBefore[1], 1) << selection;
    EXPECT_TRUE(SameCells(run.Prompts[3], ExpectedMainMenu())) << selection;
    EXPECT_EQ(run.Status, 1) << "input ended at the menu";
  }
}

TEST(MainMenu, SelectionsThatConvertToAChoiceReachIt) {
  // Each calculator screen is known by its panel title. 1 2 converts to 12 and is refused above.
  const std::string_view titles[] = {
      "RC TIME CONSTANT",
      "L\\R TIME CONSTANT",
      "RC INSTANTANIOUS VOLTAGE FOR TIME",
      "RL INSTANTANIOUS VOLTAGE FOR TIME",
      "RL INSTANTANIOUS TIME FOR VOLTAGE",
      "RC INSTANTANIOUS TIME FOR VOLTAGE",
  };
  struct Case {
    std::string_view Selection;
    int Choice;
  };
  // The number may have blanks or quotes around it, a sign, leading zeros or an exponent, and what
  // follows it is dropped: 2abc selects 2. The hexadecimal &H6 and .6E1, which is .6 times 10,
  // both select 6.
  const Case cases[] = {
      {"1", 1},    {"1.0", 1},   {"1e0", 1},  {"+1", 1}, {"01", 1},
      {"   1", 1}, {"\"1\"", 1}, {"2abc", 2}, {"3", 3},  {"4", 4},
      {"5", 5},    {"6", 6},     {"&H6", 6},  {"6#", 6}, {".6E1", 6},
  };
  for (const auto& c : cases) {
    const auto run = RunWithTyping("\r" + std::string(c.Selection) + "\r");
    // Only a lower bound is needed: the input ends on the calculator's first question, and that
    // screen is the one examined.
    ASSERT_GE(run.Prompts.size(), 3U) << c.Selection;
    const Frame& shown = run.Prompts[2];
    // The two time-constant forms have their title on row 6, the four instantaneous calculators on
    // row 4.
    const int titleRow = c.Choice <= 2 ? 6 : 4;
    // The title is searched for within the row because padding and the screen background surround
    // it; choices count from 1 and the array from 0.
    EXPECT_NE(testing::RowText(shown, titleRow).find(titles[c.Choice - 1]), std::string::npos)
        << c.Selection;
    EXPECT_EQ(run.BellsBefore[2], 0) << c.Selection;
  }
}

TEST(MainMenu, CommaInTheSelectionIsAnsweredByRedoFromStartBelowTheField) {
  // The 7 is typed at the repeated question, not at a new menu, which is why there are three
  // prompts and not four.
  const auto run = RunWithTyping("\r1,5\r7\r");
  ASSERT_EQ(run.Prompts.size(), 3U);
  const Frame& redo = run.Prompts[2];
  // The refused answer stays in the field, since the menu is not redrawn.
  EXPECT_EQ(testing::TextAt(redo, 20, 32, 3), "1,5");
  EXPECT_EQ(testing::TextAt(redo, 22, 1, 16), "Redo from start ");
  // Only the 15 columns of the words are checked for colour; from column 14 on, this row otherwise
  // belongs to the menu's shadow.
  EXPECT_TRUE(testing::AllAttribute(redo, 22, 1, 15, White));
  EXPECT_EQ(redo.CursorRow, 23);
  EXPECT_EQ(redo.CursorColumn, 1);
  EXPECT_EQ(run.Status, 0);
}

// Input that runs out, whether at the title or at the menu, gives status 1, which sets it apart
// from the 0 of choosing to quit.
TEST(Program, EndOfInputEndsWithStatusOne) {
  EXPECT_EQ(RunWithTyping("").Status, 1);
  EXPECT_EQ(RunWithTyping("\r").Status, 1);
}

}  // namespace
}  // namespace zentharo
