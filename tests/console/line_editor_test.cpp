/*
 * Checks the line editor without a screen. A table of key sequences is applied to a freshly
 * started editor, and the resulting text, position, insert mode and number of beeps are compared.
 * A second test follows one editor key by key and checks the step returned for each kind of event,
 * the first changed position, and that a new start clears the editor.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_run.h"

namespace zentharo {
namespace {

using testing::Keys;

// Adds keys given directly by kind and code to those of a key script. `keys` is a copy, so the
// caller's list stays as it was.
std::vector<Key> Plus(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct EditCase {
  const char* Name;
  std::vector<Key> Typed;
  std::string Text;
  // Counted from 0: the number of characters before the cursor, so it equals the length when the
  // cursor is at the end.
  int Position;
  bool Insert;
  int Beeps;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.Name;
}

// A text at the limit of 255 characters; Full.substr(n) is n characters short of it. The Tab rows
// rest on this: from position 250 the next stop is 256, past the limit, so the whole Tab is
// dropped with one beep. From 247 the stop is 248, and one blank is entered. Overwriting eight
// characters at the start of a full text adds nothing to its length and is allowed.
const std::string Full(LineEditor::MaxLength, 'x');

// The rows also fix what happens to insert mode. Moving the cursor, cutting to the end and
// clearing the text end it; typing, Backspace, Del, Tab and keys that only beep leave it on. A Tab
// goes to the next multiple of 8: from position 3 it enters five blanks, and from 8 it goes on to
// 16.
const std::vector<EditCase>& EditCases() {
  // Word keys stop at the first character of a word, and anything but letters and digits separates
  // words here. In "one two3  four" the words start at 0, 4 and 10, so going back from the end
  // gives 10, then 4. Going forward with no further word ends after the last character.
  static const std::vector<EditCase> cases = {
      {"Typing", Keys("abc"), "abc", 3, false, 0},
      {"OverwriteInTheMiddle", Keys("abc<Left><Left>X"), "aXc", 2, false, 0},
      {"InsertInTheMiddle", Keys("abc<Left><Left><Ins>X"), "aXbc", 2, true, 0},
      {"CtrlRTogglesInsert", Keys("abc<Ctrl+R>"), "abc", 3, true, 0},
      {"InsTwiceIsOverwrite", Keys("abc<Ins><Ins>"), "abc", 3, false, 0},
      {"BackspaceDeletesBefore", Keys("abc<Left><BS>"), "ac", 1, false, 0},
      {"BackspaceAtStartDeletesUnder", Keys("abc<Home><BS>"), "bc", 0, false, 0},
      {"BackspaceOnEmptyText", Keys("<BS>"), "", 0, false, 0},
      {"BackspaceKeepsInsert", Keys("ab<Ins><BS>"), "a", 1, true, 0},
      {"DelDeletesUnder", Keys("abc<Left><Left><Del>"), "ac", 1, false, 0},
      {"DelAtEnd", Keys("abc<Del>"), "abc", 3, false, 0},
      {"DelKeepsInsert", Keys("ab<Home><Ins><Del>"), "b", 0, true, 0},
      {"RightMoves", Keys("ab<Left><Left><Right>"), "ab", 1, false, 0},
      {"RightAtEndEntersBlank", Keys("ab<Right><Right>"), "ab  ", 4, false, 0},
      {"LeftAtStartStays", Keys("ab<Home><Left>"), "ab", 0, false, 0},
      {"LeftEndsInsert", Keys("ab<Ins><Left>"), "ab", 1, false, 0},
      {"RightEndsInsert", Keys("ab<Home><Ins><Right>"), "ab", 1, false, 0},
      {"HomeAndEnd", Keys("abc<Home>x<End>y"), "xbcy", 4, false, 0},
      {"CtrlKAndCtrlN", Keys("abc<Ctrl+K>x<Ctrl+N>y"), "xbcy", 4, false, 0},
      {"HomeEndsInsert", Keys("ab<Ins><Home>"), "ab", 0, false, 0},
      {"EndEndsInsert", Keys("ab<Home><Ins><End>"), "ab", 2, false, 0},
      {"PreviousWord", Keys("one two3  four<CtrlLeft>"), "one two3  four", 10, false, 0},
      {"PreviousWordTwice", Keys("one two3  four<CtrlLeft><Ctrl+B>"), "one two3  four", 4, false,
       0},
      {"PreviousWordFromInsideAWord", Keys("one two<Left><CtrlLeft>"), "one two", 4, false, 0},
      {"PreviousWordToStart", Keys("one two<CtrlLeft><CtrlLeft><CtrlLeft>"), "one two", 0, false,
       0},
      {"PunctuationSplitsWords", Keys("a-b.c<CtrlLeft><CtrlLeft>"), "a-b.c", 2, false, 0},
      {"NextWord", Keys("one, two<Home><CtrlRight>"), "one, two", 5, false, 0},
      {"NextWordTwiceReachesEnd", Keys("one, two<Home><CtrlRight><Ctrl+F>"), "one, two", 8, false,
       0},
      {"NextWordWithoutWords", Keys("..  <Home><CtrlRight>"), "..  ", 4, false, 0},
      {"WordKeysEndInsert", Keys("ab cd<Ins><CtrlLeft>"), "ab cd", 3, false, 0},
      {"CtrlEndCutsToEnd", Keys("abcdef<Left><Left><Left><CtrlEnd>"), "abc", 3, false, 0},
      {"CtrlECutsToEnd", Keys("abcdef<Home><Right><Ctrl+E>"), "a", 1, false, 0},
      {"CutEndsInsert", Keys("abc<Left><Ins><CtrlEnd>"), "ab", 2, false, 0},
      {"EscClears", Keys("abc<Left><Esc>"), "", 0, false, 0},
      {"CtrlUClearsAndEndsInsert", Keys("abc<Ins><Ctrl+U>"), "", 0, false, 0},
      {"TabFromStart", Keys("<Tab>"), "        ", 8, false, 0},
      {"TabToNextStop", Keys("abc<Tab>x"), "abc     x", 9, false, 0},
      {"TabOnAStop", Keys("abcdefgh<Tab>"), "abcdefgh        ", 16, false, 0},
      {"TabOverwrites", Keys("abcdefghij<Home><Tab>"), "        ij", 8, false, 0},
      {"TabInserts", Keys("ab<Home><Ins><Tab>"), "        ab", 8, true, 0},
      {"BeepingKeys", Keys("ab<Up><Down><CtrlHome><Ctrl+G><Ctrl+L>"), "ab", 2, false, 5},
      {"BeepingKeysKeepInsert", Keys("ab<Ins><Up>"), "ab", 2, true, 1},
      {"FunctionKeysDoNothing", Keys("a<F1><F12>b"), "ab", 2, false, 0},
      {"OtherControlBytesDoNothing", Keys("a<Ctrl+A><Ctrl+Z><Ctrl+O>b"), "ab", 2, false, 0},
      {"UnmappableBeeps", Plus(Keys("a"), {{KeyKind::Unmappable, 0}}), "a", 1, false, 1},
      {"ControlCodeAsCharacterIsDropped", Plus(Keys("a"), {{KeyKind::Character, 27}}), "a", 1,
       false, 0},
      {"HighCodesAreTyped",
       {{KeyKind::Character, 255}, {KeyKind::Character, 128}},
       "\xff\x80",
       2,
       false,
       0},
      {"The256thCharacterBeeps", Keys(Full + "yz"), Full, 255, false, 2},
      {"OverwriteInAFullText", Keys(Full + "<Home>y"), "y" + Full.substr(1), 1, false, 0},
      {"InsertInAFullText", Keys(Full + "<Home><Ins>y"), Full, 0, true, 1},
      {"RightAtEndOfAFullText", Keys(Full + "<Right>"), Full, 255, false, 1},
      // A Tab whose blanks would pass 255 characters beeps and enters none of them.
      {"TabPastTheLimitIsDropped", Keys(Full.substr(5) + "<Tab>"), Full.substr(5), 250, false, 1},
      {"TypingGoesOnAfterADroppedTab", Keys(Full.substr(5) + "<Tab>y"), Full.substr(5) + "y", 251,
       false, 1},
      {"TabJustBelowTheLimit", Keys(Full.substr(8) + "<Tab>"), Full.substr(8) + " ", 248, false, 0},
      {"TabOverwritingPastTheEndIsDropped", Keys(Full.substr(1) + "<Left><Left><Left><Left><Tab>"),
       Full.substr(1), 250, false, 1},
      {"TabOverwritingInAFullText", Keys(Full + "<Home><Tab>"), "        " + Full.substr(8), 8,
       false, 0},
      {"TabInsertingPastTheLimitIsDropped", Keys(Full.substr(7) + "<Home><Ins><Tab>"),
       Full.substr(7), 0, true, 1},
  };
  return cases;
}

class LineEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, GiveTextPositionModeAndBeeps) {
  const EditCase& c = GetParam();
  LineEditor editor;
  editor.Start();
  int beeps = 0;
  // A key adds at most one beep. The rest of the step is ignored here; the test of single steps
  // below looks at it.
  for (const Key& key : c.Typed) beeps += editor.Apply(key).Beep ? 1 : 0;
  EXPECT_EQ(editor.Text(), c.Text);
  EXPECT_EQ(editor.Position(), c.Position);
  EXPECT_EQ(editor.InsertMode(), c.Insert);
  EXPECT_EQ(beeps, c.Beeps);
}

// Name is the suffix of each test's name, so a new row needs one that is unique and has no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, LineEditorKeys, ::testing::ValuesIn(EditCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LineEditor, ReportsWhatEachKeyDid) {
  LineEditor editor;
  editor.Start();
  // Leaves the cursor at position 2, between b and c.
  for (const Key& key : Keys("abcd<Left><Left>")) editor.Apply(key);

  // Insert mode is switched on first, so X pushes "cd" along. The text changes from position 2,
  // where X went in, although the cursor is at 3 afterwards.
  const EditStep inserted = [&] {
    editor.Apply({KeyKind::Insert, 0});
    return editor.Apply({KeyKind::Character, 'X'});
  }();
  EXPECT_EQ(inserted.Event, EditEvent::Changed);
  EXPECT_EQ(inserted.ChangedFrom, 2);

  // Code 21 is Ctrl+U, which clears the text. The change is reported from 0 and not from the
  // cursor, as everything from the start has to be redrawn.
  const EditStep cut = editor.Apply({KeyKind::Control, 21});
  EXPECT_EQ(cut.Event, EditEvent::Changed);
  EXPECT_EQ(cut.ChangedFrom, 0);

  // The text is empty now, so Left has nowhere to go and must not be reported as a move.
  EXPECT_EQ(editor.Apply({KeyKind::Left, 0}).Event, EditEvent::Nothing);
  editor.Apply({KeyKind::Character, 'a'});
  EXPECT_EQ(editor.Apply({KeyKind::Left, 0}).Event, EditEvent::Moved);
  // Insert leaves the position alone but still counts as a move, as the mode, which the cursor's
  // shape shows, has changed.
  EXPECT_EQ(editor.Apply({KeyKind::Insert, 0}).Event, EditEvent::Moved);
  // Up only beeps; the beep is a separate field of the step, and the event stays Nothing.
  EXPECT_EQ(editor.Apply({KeyKind::Up, 0}).Event, EditEvent::Nothing);
  EXPECT_EQ(editor.Apply({KeyKind::Enter, 0}).Event, EditEvent::Finished);
  EXPECT_EQ(editor.Apply({KeyKind::Break, 0}).Event, EditEvent::Break);
  EXPECT_EQ(editor.Apply({KeyKind::EndOfInput, 0}).Event, EditEvent::InputEnded);
  // Finishing, a break and the end of input leave the text in place, so it can still be read after
  // them.
  EXPECT_EQ(editor.Text(), "a");

  // Starting again must clear what the steps above left: the text "a" and the insert mode switched
  // on by the last Insert.
  editor.Start();
  EXPECT_EQ(editor.Text(), "");
  EXPECT_EQ(editor.Position(), 0);
  EXPECT_FALSE(editor.InsertMode());
}

}  // namespace
}  // namespace zentharo
