/*
 * Drives Console::ReadAnswer with scripted keys and checks the answer, the cells and colours, the
 * cursor and the bell count. Keys are queued with Type before the read starts, and the terminal's
 * hook copies the frame just before each key is read. So shown[i] is the screen that key i met,
 * and the effect of key i first appears in shown[i + 1]. What ENTER or a break does is looked up
 * in Display() after the read. Reads that end the program go through StatusOf, which turns the
 * ProgramEnded exception into its status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "key_script.h"
#include "support/scripted_run.h"
#include "terminal/scripted_terminal.h"

namespace zentharo {
namespace {

using testing::Colours;
using testing::Keys;
using testing::TextAt;

// A console on a scripted terminal, cleared to cyan, that records the frame the terminal was
// showing each time a key was read.
class ReadAnswerTest : public ::testing::Test {
 protected:
  // The screen is cleared in one colour pair and the read runs in another, so a cell's attribute
  // tells whether the read wrote it: field where it did, cyan where it did not. SetColour(15, 1)
  // has to come after ClearScreen, which fills the screen with the colours in force.
  ReadAnswerTest() {
    terminal.BeforeRead = [this](const Frame& frame, const Key& next) {
      shown.push_back(frame);
      keys.push_back(next);
    };
    console.SetColour(0, 3);
    console.ClearScreen();
    console.SetColour(15, 1);
  }

  void Type(std::string_view script) { terminal.Type(Keys(script)); }
  const Frame& Display() const { return console.Display().Contents(); }
  // The frame shown when the last key (normally ENTER) was read.
  const Frame& ShownLast() const { return shown.back(); }

  // Runs a read expected to end the program; returns its status.
  int StatusOf(std::string_view prompt) {
    try {
      console.ReadAnswer(prompt);
    } catch (const ProgramEnded& ended) {
      return ended.Status;
    }
    // Reached only when ReadAnswer returned normally. ADD_FAILURE records the failure without
    // leaving the function, so a value must still be returned.
    ADD_FAILURE() << "the read returned";
    return -1;
  }

  // Declared before console because members are built in declaration order and console is built
  // from it.
  ScriptedTerminal terminal;
  Console console{terminal};
  std::vector<Frame> shown;
  std::vector<Key> keys;  // each key as it was read
  const std::uint8_t field = Colours(15, 1);
  const std::uint8_t cyan = Colours(0, 3);
};

// The prompt takes columns 18 to 21 and the answer 22 and 23, so the cursor waits in column 24.
// That cell still has the cyan attribute, because the read colours only the cells it writes.
TEST_F(ReadAnswerTest, EchoesAfterThePromptInTheCurrentColours) {
  console.MoveCursor(13, 18);
  Type("12\r");
  EXPECT_EQ(console.ReadAnswer("Go: "), "12");

  const Frame& waiting = ShownLast();
  EXPECT_EQ(TextAt(waiting, 13, 18, 7), "Go: 12 ");
  EXPECT_TRUE(testing::AllAttribute(waiting, 13, 18, 6, field));
  EXPECT_EQ(waiting.At(13, 24).Attribute, cyan);
  EXPECT_EQ(waiting.CursorRow, 13);
  EXPECT_EQ(waiting.CursorColumn, 24);
  EXPECT_EQ(Display().CursorRow, 14);
  EXPECT_EQ(Display().CursorColumn, 1);
  EXPECT_EQ(terminal.Bells(), 0);
}

// The prompt is written cell by cell: "abc" fills columns 78 to 80 and "de" goes on in the next
// row, with the answer right behind it. Screen::Print would instead move a text that does not fit
// to the next row as a whole.
TEST_F(ReadAnswerTest, PromptHasNoFitCheck) {
  console.MoveCursor(3, 78);
  Type("x\r");
  console.ReadAnswer("abcde");
  EXPECT_EQ(TextAt(Display(), 3, 78, 3), "abc");
  EXPECT_EQ(TextAt(Display(), 4, 1, 4), "dex ");
}

TEST_F(ReadAnswerTest, CursorShapeFollowsInsertModeAndHidesAfterTheRead) {
  Type("a<Ins>b<Left>c\r");
  EXPECT_EQ(Display().Cursor, CursorShape::Hidden);
  EXPECT_EQ(console.ReadAnswer(""), "ac");
  // One entry per key, each the shape shown before that key: a, Ins, b, Left, c, ENTER. Ins turns
  // the block on from the third frame, and Left ends insert mode, so c overwrites b and the answer
  // is "ac", not "acb".
  const CursorShape expected[] = {CursorShape::Underline, CursorShape::Underline,
                                  CursorShape::Block,     CursorShape::Block,
                                  CursorShape::Underline, CursorShape::Underline};
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].Cursor, expected[i]) << i;
  EXPECT_EQ(Display().Cursor, CursorShape::Hidden);
}

// Columns 75 to 80 hold six characters, so G is the first on row 11 and the cursor ends in column
// 5. ENTER then moves to row 12, below the wrapped part.
TEST_F(ReadAnswerTest, WrapsPastColumn80) {
  console.MoveCursor(10, 75);
  Type("ABCDEFGHIJ\r");
  EXPECT_EQ(console.ReadAnswer(""), "ABCDEFGHIJ");
  EXPECT_EQ(TextAt(Display(), 10, 75, 6), "ABCDEF");
  EXPECT_EQ(TextAt(Display(), 11, 1, 5), "GHIJ ");
  EXPECT_TRUE(testing::AllAttribute(Display(), 11, 1, 4, field));
  EXPECT_EQ(ShownLast().CursorRow, 11);
  EXPECT_EQ(ShownLast().CursorColumn, 5);
  EXPECT_EQ(Display().CursorRow, 12);
}

// Positions in the text are mapped to cells across the row boundary: five Lefts from the end put
// the cursor on F in row 10, although the text ends in row 11.
TEST_F(ReadAnswerTest, EditingInTheMiddleOfAWrappedTextRewritesTheTail) {
  console.MoveCursor(10, 75);
  // Delete the F at column 80, then insert two characters at the start.
  Type("ABCDEFGHIJ<Left><Left><Left><Left><Left><Del>");
  Type("<Home><Ins>12\r");
  EXPECT_EQ(console.ReadAnswer(""), "12ABCDEGHIJ");

  // After the delete: the tail moved left and its last cell was blanked in the field colours.
  const Frame& afterDelete = shown[16];
  EXPECT_EQ(TextAt(afterDelete, 10, 75, 6), "ABCDEG");
  EXPECT_EQ(TextAt(afterDelete, 11, 1, 5), "HIJ  ");
  EXPECT_EQ(afterDelete.At(11, 4).Attribute, field);
  EXPECT_EQ(afterDelete.At(11, 5).Attribute, cyan);
  EXPECT_EQ(afterDelete.CursorRow, 10);
  EXPECT_EQ(afterDelete.CursorColumn, 80);

  EXPECT_EQ(TextAt(ShownLast(), 10, 75, 6), "12ABCD");
  EXPECT_EQ(TextAt(ShownLast(), 11, 1, 6), "EGHIJ ");
  EXPECT_EQ(ShownLast().CursorRow, 10);
  EXPECT_EQ(ShownLast().CursorColumn, 77);
  // ENTER leaves the line below the whole text, not below the editing position.
  EXPECT_EQ(Display().CursorRow, 12);
  EXPECT_EQ(Display().CursorColumn, 1);
}

// Ten characters from column 71 end exactly in column 80. The A opens row 11, and BS has to bring
// the cursor back to column 81 of row 10, not leave it in column 1 of row 11. Otherwise ENTER
// would go to row 12 and leave an empty row.
TEST_F(ReadAnswerTest, TextEndingInColumn80LeavesTheCursorPastTheRow) {
  console.MoveCursor(10, 71);
  Type("0123456789A<BS>\r");
  EXPECT_EQ(console.ReadAnswer(""), "0123456789");
  EXPECT_EQ(ShownLast().CursorRow, 10);
  EXPECT_EQ(ShownLast().CursorColumn, 81);
  EXPECT_EQ(ShownLast().At(11, 1), (Cell{' ', field}));
  EXPECT_EQ(Display().CursorRow, 11);  // one line end, no empty row
  EXPECT_EQ(Display().CursorColumn, 1);
}

// The read starts with the cursor past column 80, so its first character lands on row 11. Going
// back to the start must restore that past-the-row position without rewriting the '#' in column
// 80, whose character and colours belong to earlier output. The current colours must also still be
// 15 on 1.
TEST_F(ReadAnswerTest, ReturningToTheStartAfterAFullRowKeepsThatCellAsItWas) {
  console.MoveCursor(10, 80);
  console.SetColour(14, 9);
  console.PrintText("#");  // the cursor now stands past column 80
  console.SetColour(15, 1);
  Type("x<BS>\r");
  EXPECT_EQ(console.ReadAnswer(""), "");
  EXPECT_EQ(shown[1].At(11, 1), (Cell{'x', field}));
  EXPECT_EQ(ShownLast().At(11, 1), (Cell{' ', field}));
  EXPECT_EQ(ShownLast().At(10, 80), (Cell{'#', Colours(14, 9)}));
  EXPECT_EQ(ShownLast().CursorRow, 10);
  EXPECT_EQ(ShownLast().CursorColumn, 81);
  EXPECT_EQ(console.Display().Foreground(), 15);
  EXPECT_EQ(console.Display().Background(), 1);
}

// Writing G past column 80 scrolls the screen, so the row where the text began becomes row 23. The
// read must move its remembered start up with it: Home goes to row 23, and the delete rewrites the
// tail over rows 23 and 24.
TEST_F(ReadAnswerTest, WrapOnRow24ScrollsOnceAndTheTextStaysTogether) {
  console.MoveCursor(23, 1);
  console.PrintText("mark");
  console.MoveCursor(24, 75);
  Type("ABCDEFGHIJ<Home><Del>\r");
  EXPECT_EQ(console.ReadAnswer(""), "BCDEFGHIJ");

  const Frame& before = ShownLast();
  EXPECT_EQ(TextAt(before, 22, 1, 4), "mark");
  EXPECT_EQ(TextAt(before, 23, 75, 6), "BCDEFG");
  EXPECT_EQ(TextAt(before, 24, 1, 5), "HIJ  ");
  EXPECT_EQ(before.CursorRow, 23);
  EXPECT_EQ(before.CursorColumn, 75);
  // ENTER on row 24 scrolls once more.
  EXPECT_EQ(TextAt(Display(), 21, 1, 4), "mark");
  EXPECT_EQ(TextAt(Display(), 22, 75, 6), "BCDEFG");
  EXPECT_EQ(TextAt(Display(), 23, 1, 4), "HIJ ");
  EXPECT_EQ(Display().CursorRow, 24);
}

// Row 25 does not take part in scrolling. The wrap scrolls rows 1 to 24 and continues on row 24,
// so the text's second part stands above its first. Home must still return to row 25, and
// inserting X pushes F from the end of row 25 to the start of row 24.
TEST_F(ReadAnswerTest, WrapOnRow25ContinuesOnRow24AndRow25StaysPut) {
  console.MoveCursor(24, 1);
  console.PrintText("mark");
  console.MoveCursor(25, 75);
  Type("ABCDEFGHIJ<Home><Ins>X\r");
  EXPECT_EQ(console.ReadAnswer(""), "XABCDEFGHIJ");

  const Frame& before = ShownLast();
  EXPECT_EQ(TextAt(before, 23, 1, 4), "mark");
  EXPECT_EQ(TextAt(before, 25, 75, 6), "XABCDE");
  EXPECT_EQ(TextAt(before, 24, 1, 6), "FGHIJ ");
  EXPECT_EQ(before.CursorRow, 25);
  EXPECT_EQ(before.CursorColumn, 76);
  EXPECT_EQ(TextAt(Display(), 25, 75, 6), "XABCDE");
  // ENTER is pressed with the text ending on row 24, so rows 1 to 24 scroll once more while row 25
  // keeps its part.
  EXPECT_EQ(TextAt(Display(), 23, 1, 5), "FGHIJ");
  EXPECT_EQ(TextAt(Display(), 22, 1, 4), "mark");
  EXPECT_EQ(Display().CursorRow, 24);
}

// An answer holds at most 255 characters: 3 * 80 + 15, so the last one stands in column 15 of row
// 4 and column 16 stays blank. The dropped character rings once but does not end the read.
TEST_F(ReadAnswerTest, The256thCharacterBeepsAndIsDropped) {
  Type(std::string(256, '7') + "\r");
  EXPECT_EQ(console.ReadAnswer(""), std::string(255, '7'));
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(console.BellCount(), 1);
  EXPECT_EQ(TextAt(Display(), 4, 1, 16), std::string(15, '7') + " ");  // 3 rows and 15 cells
}

TEST_F(ReadAnswerTest, BeepingKeysRingAfterShowingTheScreen) {
  Type("1<Up>\r");
  EXPECT_EQ(console.ReadAnswer(""), "1");
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(terminal.Shown().At(1, 1).Code, '1');
}

// A comma outside quotes rejects the answer. ENTER moves from row 20 to row 21, which stays empty,
// the message goes on row 22, and the new answer is read on row 23.
TEST_F(ReadAnswerTest, CommaAsksAgainAfterRedoFromStart) {
  console.MoveCursor(20, 32);
  Type("1,5\r7\r");
  EXPECT_EQ(console.ReadAnswer(""), "7");
  EXPECT_EQ(TextAt(Display(), 20, 32, 3), "1,5");
  EXPECT_EQ(TextAt(Display(), 22, 1, 16), "Redo from start ");
  EXPECT_TRUE(testing::AllAttribute(Display(), 22, 1, 15, field));
  EXPECT_EQ(TextAt(Display(), 23, 1, 2), "7 ");
  EXPECT_EQ(Display().CursorRow, 24);
}

// Text after a closing quote is rejected like a comma. Insert mode, switched on in the first
// attempt, must not carry over to the second, hence the underline cursor.
TEST_F(ReadAnswerTest, RedoWritesThePromptAgainAndStartsInOverwriteMode) {
  console.MoveCursor(5, 1);
  Type("<Ins>\"a\"b\r3\r");
  EXPECT_EQ(console.ReadAnswer("Value? "), "3");
  EXPECT_EQ(TextAt(Display(), 5, 1, 12), "Value? \"a\"b ");
  EXPECT_EQ(TextAt(Display(), 7, 1, 15), "Redo from start");
  EXPECT_EQ(TextAt(Display(), 8, 1, 9), "Value? 3 ");
  EXPECT_EQ(ShownLast().Cursor, CursorShape::Underline);
}

// Blanks around an answer are dropped, and so is a pair of quotes, which also protects the comma
// inside. An answer of blanks alone is accepted as empty, with no redo.
TEST_F(ReadAnswerTest, QuotedAndBlankAnswers) {
  Type("  \"a,b\"  \r  12  \r   \r");
  EXPECT_EQ(console.ReadAnswer(""), "a,b");
  EXPECT_EQ(console.ReadAnswer(""), "12");
  EXPECT_EQ(console.ReadAnswer(""), "");
}

// The script runs out after "ab" with no ENTER. The read ends the program without a line end, so
// the cursor stays behind the text in column 5.
TEST_F(ReadAnswerTest, EndOfInputEndsWithStatus1AndLeavesTheScreen) {
  console.MoveCursor(7, 3);
  Type("ab");
  EXPECT_EQ(StatusOf(""), ExitInputEnded);
  EXPECT_EQ(TextAt(Display(), 7, 3, 3), "ab ");
  EXPECT_EQ(Display().CursorRow, 7);
  EXPECT_EQ(Display().CursorColumn, 5);
}

// Row and Column are where the read starts. The last four numbers are rows and a column on the
// final screen, after any scrolling.
struct BreakCase {
  const char* Name;
  int Row, Column;
  std::string Typed;  // the line typed before the break key
  int BreakRow, BreakColumn, HitRow, EndRow;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.Name;
}

class BreakPath : public ReadAnswerTest, public ::testing::WithParamInterface<BreakCase> {};

// Home stands before the break key to show that "*Break*" goes after the whole text, not at the
// editing position. Each StartBurst begins a later batch of keys: clearing the typed-ahead keys
// takes only "zz" and ENTER, q ends the wait, and "never" stays unread.
TEST_P(BreakPath, WritesBreakWaitsForOneKeyAndEndsWith130) {
  const BreakCase& c = GetParam();
  console.MoveCursor(c.Row, c.Column);
  // The break comes with keys typed ahead of it, which are thrown away; the key that ends the
  // wait is typed later.
  Type(c.Typed + "<Home><Break>zz\r");
  terminal.StartBurst();
  Type("q");
  terminal.StartBurst();
  Type("never");

  EXPECT_EQ(StatusOf(""), ExitAfterBreak);
  EXPECT_EQ(ExitAfterBreak, 130);
  EXPECT_EQ(TextAt(Display(), c.BreakRow, c.BreakColumn, 7), "*Break*");
  EXPECT_EQ(TextAt(Display(), c.HitRow, 1, 32), "Hit any key to return to system ");
  EXPECT_TRUE(testing::AllAttribute(Display(), c.HitRow, 1, 31, field));
  EXPECT_EQ(Display().CursorRow, c.EndRow);
  EXPECT_EQ(Display().CursorColumn, 1);
  EXPECT_EQ(Display().Cursor, CursorShape::Hidden);

  // The wait showed the message with the cursor hidden, after the pause.
  const Frame& waiting = shown.back();
  EXPECT_EQ(waiting.Cursor, CursorShape::Hidden);
  // The frame was taken before the last line end. When that line end scrolled, as it does when the
  // cursor ends on row 24, the message stood one row lower while waiting.
  EXPECT_EQ(TextAt(waiting, c.HitRow + (c.EndRow == 24 ? 1 : 0), 1, 3), "Hit");
  EXPECT_EQ(terminal.Paused(), Console::BreakPause);
  EXPECT_LT(Console::BreakPause.count(), 500);
  // Read: the typed line, Home, the break key and q; "zz" and ENTER were discarded.
  EXPECT_EQ(keys.back(), (Key{KeyKind::Character, 'q'}));
  EXPECT_EQ(terminal.KeysRead(), static_cast<long>(c.Typed.size()) + 3);
  EXPECT_EQ(terminal.Shown(), Display());
}

// In the third case the text ends in column 76, leaving four cells for the seven of "*Break*",
// which therefore moves to row 11. In the last, the line ends after "*Break*" and after the
// message each scroll once, taking "*Break*" from row 24 to row 22.
INSTANTIATE_TEST_SUITE_P(
    Rows, BreakPath,
    ::testing::Values(BreakCase{"MidScreen", 10, 5, "12", 10, 7, 11, 12},
                      BreakCase{"TextEndsInColumn80", 10, 71, "0123456789", 11, 1, 12, 13},
                      BreakCase{"BreakDoesNotFitTheRow", 10, 71, "012345", 11, 1, 12, 13},
                      BreakCase{"OnRow24", 24, 5, "12", 22, 7, 23, 24}),
    [](const auto& info) { return std::string(info.param.Name); });

// With no key left for the wait, the end of input counts as the awaited key, and the status is
// still that of the break.
TEST_F(ReadAnswerTest, BreakWaitAcceptsEndOfInput) {
  Type("a<Break>");
  EXPECT_EQ(StatusOf(""), ExitAfterBreak);
  EXPECT_EQ(TextAt(Display(), 1, 1, 8), "a*Break*");
}

}  // namespace
}  // namespace zentharo
