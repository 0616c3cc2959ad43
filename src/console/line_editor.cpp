/*
 * Applies one key at a time to the text being typed and reports in an EditStep what the console
 * has to redraw. Apply picks a handler by the key's kind, and ControlKey sends bare Ctrl codes to
 * the same handlers. These work mostly through Enter, Erase, MoveTo and EndInsert, which change
 * the state and merge their effect into the step. Between keys the position lies from 0 to the
 * length, and the length never passes MaxLength.
 */
#include "console/line_editor.h"

#include <algorithm>

namespace zentharo {

namespace {

// The Ctrl+letter bytes the editor gives a meaning to.
constexpr std::uint8_t CtrlB = 2;
constexpr std::uint8_t CtrlC = 3;
constexpr std::uint8_t CtrlE = 5;
constexpr std::uint8_t CtrlF = 6;
constexpr std::uint8_t CtrlG = 7;
constexpr std::uint8_t CtrlH = 8;
constexpr std::uint8_t CtrlI = 9;
constexpr std::uint8_t CtrlJ = 10;
constexpr std::uint8_t CtrlK = 11;
constexpr std::uint8_t CtrlL = 12;
constexpr std::uint8_t CtrlM = 13;
constexpr std::uint8_t CtrlN = 14;
constexpr std::uint8_t CtrlR = 18;
constexpr std::uint8_t CtrlU = 21;

constexpr std::uint8_t FirstTypedCode = 32;

// Words, for the word-moving keys, are runs of letters and digits.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A step carries one start index, so several edits by one key keep the lowest: a Tab at position 5
// enters blanks at 5, 6 and 7 and reports 5.
void MarkChanged(EditStep& step, int from) {
  if (step.Event != EditEvent::Changed) {
    step.Event = EditEvent::Changed;
    step.ChangedFrom = from;
  } else {
    step.ChangedFrom = std::min(step.ChangedFrom, from);
  }
}

// Raises only Nothing, so a step already marked Changed keeps its event and index.
void MarkMoved(EditStep& step) {
  if (step.Event == EditEvent::Nothing) step.Event = EditEvent::Moved;
}

EditStep Beeping() {
  return EditStep{EditEvent::Nothing, 0, true};
}

}  // namespace

void LineEditor::Start() {
  length_ = 0;
  position_ = 0;
  insert_ = false;
}

bool LineEditor::Enter(std::uint8_t code, EditStep& step) {
  // At the end of the text a character is added even in overwrite mode; inside it, overwriting
  // still works when the text is full.
  const bool grows = insert_ || position_ == length_;
  if (grows && length_ == MaxLength) return false;
  char* const at = text_.data() + position_;
  if (grows) {
    // Copied from the back because the ranges overlap: x entered at 1 in abc moves b and c to 2
    // and 3, giving axbc.
    std::copy_backward(at, text_.data() + length_, text_.data() + length_ + 1);
    ++length_;
  }
  *at = static_cast<char>(code);
  MarkChanged(step, position_);
  ++position_;
  return true;
}

// Leaves the position alone, so the caller must keep it within the shortened text; from + count
// must not pass the length.
void LineEditor::Erase(int from, int count, EditStep& step) {
  if (count <= 0) return;
  std::copy(text_.begin() + from + count, text_.begin() + length_, text_.begin() + from);
  length_ -= count;
  MarkChanged(step, from);
}

void LineEditor::MoveTo(int position, EditStep& step) {
  if (position == position_) return;
  position_ = position;
  MarkMoved(step);
}

// Reports Moved though the position stays, so that the cursor's shape can follow the mode.
void LineEditor::EndInsert(EditStep& step) {
  if (!insert_) return;
  insert_ = false;
  MarkMoved(step);
}

EditStep LineEditor::Typed(std::uint8_t code) {
  EditStep step;
  if (code < FirstTypedCode) return step;  // never echo a control code
  step.Beep = !Enter(code, step);
  return step;
}

// The blanks of a Tab go in together or not at all: one that would pass the length limit beeps
// and leaves the text as it was.
EditStep LineEditor::TabKey() {
  EditStep step;
  // One to eight blanks, up to the next multiple of 8: position 5 takes 3, position 8 takes 8.
  const int blanks = TabWidth - position_ % TabWidth;
  // Overwriting lengthens the text only past its end: at position 5, length 10 stays 10 but length
  // 6 becomes 8.
  const int newLength = insert_ ? length_ + blanks : std::max(length_, position_ + blanks);
  if (newLength > MaxLength) return Beeping();
  // The check above covers all the blanks, so no Enter here can fail.
  for (int i = 0; i < blanks; ++i) Enter(' ', step);
  return step;
}

EditStep LineEditor::BackspaceKey() {
  EditStep step;
  if (position_ > 0) {
    --position_;
    Erase(position_, 1, step);
  } else {
    // At position 0 the key removes the first character instead; on an empty text the count is 0
    // and nothing happens.
    Erase(0, std::min(length_, 1), step);
  }
  return step;
}

EditStep LineEditor::DeleteKey() {
  EditStep step;
  if (position_ < length_) Erase(position_, 1, step);
  return step;
}

EditStep LineEditor::RightKey() {
  EditStep step;
  EndInsert(step);
  if (position_ < length_) {
    MoveTo(position_ + 1, step);
  } else if (!Enter(' ', step)) {
    step.Beep = true;
  }
  return step;
}

EditStep LineEditor::Moving(int position) {
  EditStep step;
  EndInsert(step);
  MoveTo(position, step);
  return step;
}

EditStep LineEditor::CutFrom(int from) {
  EditStep step;
  EndInsert(step);
  // The position moves first, because after the cut the old one could lie beyond the text.
  MoveTo(from, step);
  Erase(from, length_ - from, step);
  return step;
}

EditStep LineEditor::ToggleInsert() {
  insert_ = !insert_;
  return EditStep{EditEvent::Moved, 0, false};
}

// Skips separators, then the word before them: in "ab, cd" position 6 goes to 4, and 4 goes to 0.
int LineEditor::PreviousWordStart() const {
  int i = position_;
  while (i > 0 && !IsWordCharacter(text_[static_cast<std::size_t>(i - 1)])) --i;
  while (i > 0 && IsWordCharacter(text_[static_cast<std::size_t>(i - 1)])) --i;
  return i;
}

// Leaves the current word, then skips separators: in "ab, cd" position 0 goes to 4, and 4 goes to
// the end, 6.
int LineEditor::NextWordStart() const {
  int i = position_;
  while (i < length_ && IsWordCharacter(text_[static_cast<std::size_t>(i)])) ++i;
  while (i < length_ && !IsWordCharacter(text_[static_cast<std::size_t>(i)])) ++i;
  return i;
}

EditStep LineEditor::ControlKey(std::uint8_t code) {
  switch (code) {
    case CtrlB:
      return Moving(PreviousWordStart());
    case CtrlF:
      return Moving(NextWordStart());
    case CtrlK:
      return Moving(0);
    case CtrlN:
      return Moving(length_);
    case CtrlE:
      return CutFrom(position_);
    case CtrlU:
      return CutFrom(0);
    case CtrlR:
      return ToggleInsert();
    case CtrlG:
    case CtrlL:
      return Beeping();
    // The bytes of keys that have their own kind, should one arrive as a bare Ctrl+letter.
    case CtrlC:
      return EditStep{EditEvent::Break, 0, false};
    case CtrlH:
      return BackspaceKey();
    case CtrlI:
      return TabKey();
    case CtrlJ:
    case CtrlM:
      return EditStep{EditEvent::Finished, 0, false};
    default:
      return EditStep{};
  }
}

EditStep LineEditor::Apply(Key key) {
  switch (key.Kind) {
    case KeyKind::Character:
      return Typed(key.Code);
    case KeyKind::Tab:
      return TabKey();
    case KeyKind::Backspace:
      return BackspaceKey();
    case KeyKind::Delete:
      return DeleteKey();
    case KeyKind::Insert:
      return ToggleInsert();
    case KeyKind::Left:
      // At position 0 the key still ends insert mode.
      return Moving(std::max(position_ - 1, 0));
    case KeyKind::Right:
      return RightKey();
    case KeyKind::Home:
      return Moving(0);
    case KeyKind::End:
      return Moving(length_);
    case KeyKind::CtrlLeft:
      return Moving(PreviousWordStart());
    case KeyKind::CtrlRight:
      return Moving(NextWordStart());
    case KeyKind::CtrlEnd:
      return CutFrom(position_);
    case KeyKind::Escape:
      return CutFrom(0);
    case KeyKind::Up:
    case KeyKind::Down:
    case KeyKind::CtrlHome:
    case KeyKind::Unmappable:
      return Beeping();
    case KeyKind::Function:
      return EditStep{};
    case KeyKind::Control:
      return ControlKey(key.Code);
    case KeyKind::Enter:
      return EditStep{EditEvent::Finished, 0, false};
    case KeyKind::Break:
      return EditStep{EditEvent::Break, 0, false};
    case KeyKind::EndOfInput:
      return EditStep{EditEvent::InputEnded, 0, false};
  }
  return EditStep{};
}

}  // namespace zentharo
