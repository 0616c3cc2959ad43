// The line editor driven by any stream of keys, side by side with a plain model of the editing
// keys written over a std::string. After every key the text, the position, the insert mode and
// the bell agree with the model, and the step reports what the console needs to echo it: nothing
// changes on Nothing, only the position or the mode on Moved, and on Changed nothing before
// ChangedFrom.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/line_editor.h"
#include "fuzz_keys.h"

namespace {

using zentharo::EditEvent;
using zentharo::EditStep;
using zentharo::Key;
using zentharo::KeyKind;
using zentharo::LineEditor;

// What a key does to a typed line, written out plainly.
struct ModelLine {
  std::string Text;
  // Ranges from 0 to Text.size(); the last value means the place after the final character, where
  // typing appends.
  std::size_t Position = 0;
  // False means a typed character replaces the one at Position. The mode starts off, and MoveTo
  // and Right turn it off again.
  bool Insert = false;
  bool Beep = false;
  EditEvent Ends = EditEvent::Nothing;  // Finished, Break or InputEnded, else Nothing

  // Plain ASCII ranges, free of the locale, so an underscore or a byte from 128 up separates
  // words.
  static bool IsWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }

  void Enter(char c) {
    // Only inserting or appending makes the text longer, so a full line still takes overwriting
    // without a bell.
    if (Insert || Position == Text.size()) {
      if (Text.size() == LineEditor::MaxLength) {
        Beep = true;
        return;
      }
      Text.insert(Position, 1, c);
    } else {
      Text[Position] = c;
    }
    ++Position;
  }
  // All the blanks of a Tab, or none of them and a beep when they would not all fit.
  void Tab() {
    // Runs from 1 to TabWidth: if the width were 8, position 10 would take 6 blanks and position 8
    // a whole 8.
    const std::size_t blanks = LineEditor::TabWidth - Position % LineEditor::TabWidth;
    const std::string before = Text;
    const std::size_t position = Position;
    // Going through Enter makes the blanks follow the mode: they push the rest along when
    // inserting, and replace characters up to the end of the text otherwise.
    for (std::size_t i = 0; i < blanks; ++i) Enter(' ');
    // Apply clears Beep before each key, so a bell here comes from one of these blanks, and the
    // copies undo those that did fit.
    if (Beep) {
      Text = before;
      Position = position;
    }
  }
  // At position 0 a non-empty line loses its first character instead and the position stays. The
  // insert mode is kept, unlike in the moves.
  void Backspace() {
    if (Position > 0) {
      Text.erase(--Position, 1);
    } else if (!Text.empty()) {
      Text.erase(0, 1);
    }
  }
  void Delete() {
    if (Position < Text.size()) Text.erase(Position, 1);
  }
  // Insert mode ends even when the position stays the same, as with Home at position 0.
  void MoveTo(std::size_t position) {
    Insert = false;
    Position = position;
  }
  // Skips separators leftwards, then the word before them. In "ab  cd" position 6 gives 4, and
  // position 4 gives 0.
  std::size_t PreviousWord() const {
    std::size_t i = Position;
    while (i > 0 && !IsWord(Text[i - 1])) --i;
    while (i > 0 && IsWord(Text[i - 1])) --i;
    return i;
  }
  // Leaves the current word first, then the separators after it. In "ab  cd" position 0 gives 4,
  // and position 4 gives 6, the end.
  std::size_t NextWord() const {
    std::size_t i = Position;
    while (i < Text.size() && IsWord(Text[i])) ++i;
    while (i < Text.size() && !IsWord(Text[i])) ++i;
    return i;
  }
  void Right() {
    Insert = false;
    if (Position < Text.size()) {
      ++Position;
    } else {
      // At the end of the text the key types a blank. On a full line that only rings, but insert
      // mode has already been turned off.
      Enter(' ');
    }
  }
  // Position is set first, so it still lies within the text once the tail is erased.
  void CutFrom(std::size_t from) {
    MoveTo(from);
    Text.erase(from);
  }

  void Control(std::uint8_t code) {
    switch (code) {
      case 2:  // Ctrl+B
        return MoveTo(PreviousWord());
      case 3:  // Ctrl+C
        Ends = EditEvent::Break;
        return;
      case 5:  // Ctrl+E
        return CutFrom(Position);
      case 6:  // Ctrl+F
        return MoveTo(NextWord());
      case 7:   // Ctrl+G
      case 12:  // Ctrl+L
        Beep = true;
        return;
      case 8:  // Ctrl+H, the Backspace byte
        return Backspace();
      case 9:  // Ctrl+I, the Tab byte
        return Tab();
      case 10:  // Ctrl+J and Ctrl+M, the line end bytes
      case 13:
        Ends = EditEvent::Finished;
        return;
      case 11:  // Ctrl+K
        return MoveTo(0);
      case 14:  // Ctrl+N
        return MoveTo(Text.size());
      case 18:  // Ctrl+R
        Insert = !Insert;
        return;
      case 21:  // Ctrl+U
        return CutFrom(0);
      // Control codes not listed are ignored without a bell.
      default:
        return;
    }
  }

  void Apply(Key key) {
    Beep = false;
    Ends = EditEvent::Nothing;
    switch (key.Kind) {
      case KeyKind::Character:
        // A code below 32 arriving as a Character is dropped silently, which keeps control codes
        // out of the text.
        if (key.Code >= 32) Enter(static_cast<char>(key.Code));
        return;
      case KeyKind::Tab:
        return Tab();
      case KeyKind::Backspace:
        return Backspace();
      case KeyKind::Delete:
        return Delete();
      case KeyKind::Insert:
        Insert = !Insert;
        return;
      case KeyKind::Left:
        return MoveTo(Position > 0 ? Position - 1 : 0);
      case KeyKind::Right:
        return Right();
      case KeyKind::Home:
        return MoveTo(0);
      case KeyKind::End:
        return MoveTo(Text.size());
      case KeyKind::CtrlLeft:
        return MoveTo(PreviousWord());
      case KeyKind::CtrlRight:
        return MoveTo(NextWord());
      case KeyKind::CtrlEnd:
        return CutFrom(Position);
      case KeyKind::Escape:
        return CutFrom(0);
      case KeyKind::Up:
      case KeyKind::Down:
      case KeyKind::CtrlHome:
      case KeyKind::Unmappable:
        Beep = true;
        return;
      case KeyKind::Function:
        return;
      case KeyKind::Control:
        return Control(key.Code);
      case KeyKind::Enter:
        Ends = EditEvent::Finished;
        return;
      case KeyKind::Break:
        Ends = EditEvent::Break;
        return;
      case KeyKind::EndOfInput:
        Ends = EditEvent::InputEnded;
        return;
    }
  }
};

void Check(bool holds, const char* what, std::size_t keyIndex) {
  if (holds) return;
  std::fprintf(stderr, "%s, at key %zu\n", what, keyIndex);
  std::abort();
}

// When one text is a prefix of the other the answer is the shorter length: "abc" and "abcd" give
// 3. Equal texts give their full length.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LineEditor editor;
  editor.Start();
  ModelLine model;
  for (std::size_t k = 0; k < size; ++k) {
    const Key key = zentharo::fuzzing::KeyOfByte(data[k]);
    // A copy, because the old text is still needed after Apply has edited the line.
    const std::string before(editor.Text());
    const int positionBefore = editor.Position();
    const bool insertBefore = editor.InsertMode();

    const EditStep step = editor.Apply(key);
    model.Apply(key);

    const std::string_view text = editor.Text();
    // The sign is tested before the cast, which would turn a negative length into a huge one.
    Check(editor.Length() >= 0 && editor.Length() <= LineEditor::MaxLength &&
              static_cast<std::size_t>(editor.Length()) == text.size(),
          "length out of range", k);
    Check(editor.Position() >= 0 && editor.Position() <= editor.Length(), "position out of range",
          k);
    // The cast matters where char is signed: there bytes from 128 up would compare as negative and
    // fail.
    Check(std::all_of(text.begin(), text.end(),
                      [](char c) { return static_cast<std::uint8_t>(c) >= 32; }),
          "a control code entered", k);
    Check(text == model.Text, "text differs from the model", k);
    Check(static_cast<std::size_t>(editor.Position()) == model.Position,
          "position differs from the model", k);
    Check(editor.InsertMode() == model.Insert, "insert mode differs from the model", k);
    Check(step.Beep == model.Beep, "bell differs from the model", k);

    const bool textChanged = text != before;
    // Switching insert mode counts as a move, so Ctrl+R has to report Moved although the position
    // stays.
    const bool moved = editor.Position() != positionBefore || editor.InsertMode() != insertBefore;
    switch (step.Event) {
      case EditEvent::Nothing:
        Check(!textChanged && !moved, "Nothing reported for a change", k);
        break;
      case EditEvent::Moved:
        Check(!textChanged, "Moved reported for a text change", k);
        Check(moved, "Moved reported without a move", k);
        break;
      case EditEvent::Changed:
        // The longer of the two lengths is the limit, since a cut may start at any place in the
        // old text and an append starts at its end.
        Check(step.ChangedFrom >= 0 && static_cast<std::size_t>(step.ChangedFrom) <=
                                           std::max(before.size(), text.size()),
              "ChangedFrom out of range", k);
        // ChangedFrom may be earlier than the first difference but not later. Typing "a" over "a"
        // passes as Changed too, because equal texts differ only from their end.
        Check(FirstDifference(before, text) >= static_cast<std::size_t>(step.ChangedFrom),
              "the text changed before ChangedFrom", k);
        break;
      case EditEvent::Finished:
      case EditEvent::Break:
      case EditEvent::InputEnded:
        Check(!textChanged && !moved, "a line-ending key changed the line", k);
        break;
    }
    if (textChanged) Check(step.Event == EditEvent::Changed, "a text change not reported", k);
    // Moved and Changed become Nothing here, as the model's Ends tells only the three endings
    // apart.
    const EditEvent ends = step.Event == EditEvent::Finished || step.Event == EditEvent::Break ||
                                   step.Event == EditEvent::InputEnded
                               ? step.Event
                               : EditEvent::Nothing;
    Check(ends == model.Ends, "the end of the line differs from the model", k);
    if (ends != EditEvent::Nothing) {
      // Both sides begin an empty line, so the remaining keys go on testing. The checks after the
      // next key also show whether Start cleared the text, the position and the mode.
      editor.Start();
      model = ModelLine{};
    }
  }
  return 0;
}
