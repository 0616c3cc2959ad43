/*
 * Checks what echoing an edited line leaves on the screen. Each case goes through a LineEditor,
 * whose step for every key is handed to a LineEcho that draws on a real Screen; the cells, the
 * cursor position and the cursor shape are compared at the end. The line is drawn in colours other
 * than the rest of the screen, so the cells the echo wrote can be told from those it left alone.
 */
#include "console/line_echo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/scripted_run.h"

namespace zentharo {
namespace {

// (background AND 7) x 16 + foreground: the field colours 15 on 1, the screen colours 0 on 3.
constexpr std::uint8_t Field = 0x1F;
// 3 x 16 + 0 = 0x30, as Field is 1 x 16 + 15 = 0x1F.
constexpr std::uint8_t Cyan = 0x30;

struct Text {
  int Row, Column;
  std::string Characters;
};

struct Line {
  int Row, Column;    // where it starts; column 81 after a text that filled its row
  std::string Typed;  // a key script
};

struct Cursor {
  int Row, Column;
  CursorShape Shape;
};

// Only the cells listed are compared, so a case that must show a cell was left alone has to name
// it in Kept.
struct EchoCase {
  const char* Name;
  Line Read;
  std::vector<Text> Echo;  // cells in the field colours
  std::vector<Text> Kept;  // cells in the screen colours
  Cursor After;
  std::vector<Text> Marks = {};  // printed in the screen colours before the line starts
  bool ToEnd = false;            // the cursor placed after the whole text at the end, as ENTER does
};

void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << c.Name;
}

// 255 characters fill three rows of 80 and 15 cells of a fourth. Started on row 24 they scroll the
// screen three times, so the text begins on row 21 and a mark on row 4 ends on row 1.
const std::string Longest(LineEditor::MaxLength, '7');
const std::string Row7(Screen::Columns, '7');
// Leaves the cursor on the F, at position 5. In a line that starts in column 75 that is column 80,
// the last cell before the wrap.
const std::string TenThenBack = "ABCDEFGHIJ<Left><Left><Left><Left><Left>";
// A mark shows how far the screen scrolled: after one scroll this one is found on row 22.
const std::vector<Text> Mark23 = {{23, 1, "mark"}};
// For lines that start on row 25, which does not scroll: their tail goes on row 24 after rows 1 to
// 24 have moved up, taking this mark to row 23.
const std::vector<Text> Mark24 = {{24, 1, "mark"}};
// Fills the cell before column 81, so a line that starts there must put its first character on row
// 11, column 1, and leave the "#" as it is.
const std::vector<Text> Hash80 = {{10, 80, "#"}};

// Ten characters from column 75 put six in columns 75 to 80 and four on the next row, so the
// cursor ends in column 5. Ten from column 71 just fill the row: the cursor then stays at column
// 81 of that row and the next row is not touched. A blank in Echo is a cell the echo cleared in
// the field colours.
const std::vector<EchoCase>& EchoCases() {
  constexpr auto U = CursorShape::Underline;
  constexpr auto B = CursorShape::Block;
  // Each row: its name and the line read, then the cells echoed, the cells kept, the cursor, and
  // what was printed before.
  // clang-format off
  static const std::vector<EchoCase> cases = {
      {"EchoesAtTheCursor", {13, 18, "12"},
       {{13, 18, "12"}}, {{13, 20, " "}}, {13, 20, U}},
      {"CursorFollowsTheEditingPosition", {5, 1, "abc<Left><Left>"},
       {{5, 1, "abc"}}, {}, {5, 2, U}},
      {"RightAtTheEndWritesABlank", {5, 1, "ab<Right>"},
       {{5, 1, "ab "}}, {{5, 4, " "}}, {5, 4, U}},
      {"InsertRewritesTheTail", {5, 1, "abc<Home><Ins>X"},
       {{5, 1, "Xabc"}}, {{5, 5, " "}}, {5, 2, B}},
      {"DeleteBlanksTheCellNoLongerReached", {5, 1, "abc<Home><Del>"},
       {{5, 1, "bc "}}, {{5, 4, " "}}, {5, 1, U}},
      {"EscBlanksTheWholeText", {5, 1, "abc<Esc>"},
       {{5, 1, "   "}}, {{5, 4, " "}}, {5, 1, U}},
      {"WrapsPastColumn80", {10, 75, "ABCDEFGHIJ"},
       {{10, 75, "ABCDEF"}, {11, 1, "GHIJ"}}, {{11, 5, " "}}, {11, 5, U}},
      {"MovesBackAcrossTheWrap", {10, 75, "ABCDEFGHIJ<Left><Left><Left><Left>"},
       {{10, 75, "ABCDEF"}, {11, 1, "GHIJ"}}, {}, {11, 1, U}},
      {"DeleteInAWrappedTextPullsTheTailBack", {10, 75, TenThenBack + "<Del>"},
       {{10, 75, "ABCDEG"}, {11, 1, "HIJ "}}, {{11, 5, " "}}, {10, 80, U}},
      {"InsertAtTheStartOfAWrappedText", {10, 75, TenThenBack + "<Del><Home><Ins>12"},
       {{10, 75, "12ABCD"}, {11, 1, "EGHIJ"}}, {{11, 6, " "}}, {10, 77, B}},
      {"TextEndingInColumn80LeavesTheCursorPastTheRow", {10, 71, "0123456789"},
       {{10, 71, "0123456789"}}, {{11, 1, " "}}, {10, 81, U}},
      {"BackspaceBackToColumn80", {10, 71, "0123456789A<BS>"},
       {{10, 71, "0123456789"}, {11, 1, " "}}, {}, {10, 81, U}},
      {"EndOfAWrappedText", {10, 75, "ABCDEFGHIJ<Home>"},
       {{10, 75, "ABCDEF"}, {11, 1, "GHIJ"}}, {}, {11, 5, U}, {}, true},
      {"EndOfATextEndingInColumn80", {10, 71, "0123456789<Home>"},
       {{10, 71, "0123456789"}}, {{11, 1, " "}}, {10, 81, U}, {}, true},
      {"StartAfterAFullRow", {10, 81, "x"},
       {{11, 1, "x"}}, Hash80, {11, 2, U}, Hash80},
      {"BackToTheStartAfterAFullRow", {10, 81, "x<BS>"},
       {{11, 1, " "}}, Hash80, {10, 81, U}, Hash80},
      // Row 24 scrolls into a blank row in the current colours, the field's.
      {"WrapOnRow24Scrolls", {24, 75, "ABCDEFGHIJ"},
       {{23, 75, "ABCDEF"}, {24, 1, "GHIJ "}}, {{22, 1, "mark"}}, {24, 5, U}, Mark23},
      {"EditingAfterTheScrollRewritesInPlace", {24, 75, "ABCDEFGHIJ<Home><Del>"},
       {{23, 75, "BCDEFG"}, {24, 1, "HIJ  "}}, {{22, 1, "mark"}}, {23, 75, U}, Mark23},
      {"WrapOnRow25ContinuesOnRow24", {25, 75, "ABCDEFGHIJ"},
       {{25, 75, "ABCDEF"}, {24, 1, "GHIJ "}}, {{23, 1, "mark"}}, {24, 5, U}, Mark24},
      {"Row25StaysPutWhileEditing", {25, 75, "ABCDEFGHIJ<Home><Ins>X"},
       {{25, 75, "XABCDE"}, {24, 1, "FGHIJ "}}, {{23, 1, "mark"}}, {25, 76, B}, Mark24},
      {"LongestTextFromRow24ScrollsThreeTimes", {24, 1, Longest + "<Home>"},
       {{21, 1, Row7}, {22, 1, Row7}, {23, 1, Row7}, {24, 1, Longest.substr(240) + " "}},
       {{1, 1, "mark"}}, {21, 1, U}, {{4, 1, "mark"}}},
  };
  // clang-format on
  return cases;
}

// Columns are counted on from the start without wrapping, so a wrapped line needs one Text for
// each row.
void ExpectCells(const Screen& screen, const std::vector<Text>& texts, std::uint8_t attribute) {
  for (const Text& text : texts) {
    for (std::size_t i = 0; i < text.Characters.size(); ++i) {
      const int column = text.Column + static_cast<int>(i);
      EXPECT_EQ(screen.At(text.Row, column),
                (Cell{static_cast<std::uint8_t>(text.Characters[i]), attribute}))
          << "row " << text.Row << ", column " << column;
    }
  }
}

class LineEchoKeys : public ::testing::TestWithParam<EchoCase> {};

TEST_P(LineEchoKeys, LeaveCellsAndCursor) {
  const EchoCase& c = GetParam();
  Screen screen;
  // The colour is set before Clear, so that the blank cells take the screen colours that Kept
  // expects.
  screen.SetColour(0, 3);
  screen.Clear();
  for (const Text& mark : c.Marks) {
    screen.MoveCursor(mark.Row, mark.Column);
    screen.Print(mark.Characters);
  }
  // From here on whatever is drawn takes the field colours; the marks had to be printed before
  // this.
  screen.SetColour(15, 1);
  // The plain MoveCursor is not used here because a case may start at column 81.
  screen.MoveCursorAllowingPastEnd(c.Read.Row, c.Read.Column);

  LineEditor editor;
  LineEcho echo;
  // The editor is started first, as the echo's own start is given it.
  editor.Start();
  echo.Start(screen, editor);
  EXPECT_EQ(screen.Contents().Cursor, CursorShape::Underline);
  // Apply runs before Show is entered, so Show draws from the step the key has just produced.
  for (const Key& key : testing::Keys(c.Read.Typed)) echo.Show(screen, editor, editor.Apply(key));
  if (c.ToEnd) echo.PlaceCursorAtEnd(screen, editor);

  ExpectCells(screen, c.Echo, Field);
  ExpectCells(screen, c.Kept, Cyan);
  EXPECT_EQ(screen.CursorRow(), c.After.Row);
  EXPECT_EQ(screen.CursorColumn(), c.After.Column);
  EXPECT_EQ(screen.Contents().Cursor, c.After.Shape);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEchoKeys, ::testing::ValuesIn(EchoCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zentharo
