#include <algorithm>

#include "console/answer.h"
#include "console/console.h"
#include "console/program_end.h"

namespace zentharo {

namespace {

constexpr std::string_view RedoMessage = "Redo from start";
constexpr std::string_view BreakMessage = "*Break*";
constexpr std::string_view BreakPrompt = "Hit any key to return to system";

}  // namespace

std::string Console::ReadAnswer(std::string_view prompt) {
  for (;;) {
    screen_.WriteText(prompt);
    ReadLine();
    if (const auto answer = ExtractAnswer(editor_.Text())) return std::string(*answer);
    screen_.LineEnd();
    screen_.Print(RedoMessage);
    screen_.LineEnd();
  }
}

void Console::ReadLine() {
  editor_.Start();
  echoStart_ = CellAt(screen_.CursorRow(), screen_.CursorColumn());
  echoLaidOut_ = 0;
  echoShown_ = 0;
  ShowEditingCursor();
  for (;;) {
    terminal_.Present(screen_.View());
    const EditStep step = editor_.Apply(terminal_.ReadKey());
    switch (step.Event) {
      case EditEvent::Finished:
        // The next output goes below the whole line, wherever the editing position was.
        PlaceCursorAt(editor_.Length());
        screen_.SetCursorShape(CursorShape::Hidden);
        screen_.LineEnd();
        return;
      case EditEvent::Break:
        BreakProgram();
      case EditEvent::InputEnded:
        screen_.SetCursorShape(CursorShape::Hidden);
        throw ProgramEnded{ExitInputEnded};
      case EditEvent::Changed:
        EchoFrom(step.ChangedFrom);
        [[fallthrough]];
      case EditEvent::Moved:
        PlaceCursorAt(editor_.Position());
        ShowEditingCursor();
        break;
      case EditEvent::Nothing:
        break;
    }
    if (step.Beep) Beep();
  }
}

void Console::BreakProgram() {
  PlaceCursorAt(editor_.Length());
  screen_.Print(BreakMessage);
  screen_.LineEnd();
  screen_.Print(BreakPrompt);
  screen_.SetCursorShape(CursorShape::Hidden);
  terminal_.Present(screen_.View());
  terminal_.Pause(BreakPause);
  terminal_.DiscardTypeAhead();
  terminal_.Present(screen_.View());
  terminal_.ReadKey();
  screen_.LineEnd();
  terminal_.Present(screen_.View());
  throw ProgramEnded{ExitAfterBreak};
}

void Console::ShowEditingCursor() {
  screen_.SetCursorShape(editor_.InsertMode() ? CursorShape::Block : CursorShape::Underline);
}

Console::EchoCell Console::CellAt(int row, int column) const {
  return EchoCell{column, row == Screen::Rows, row + screen_.ScrollCount()};
}

int Console::RowOf(const EchoCell& cell) const {
  return cell.Bottom ? Screen::Rows : static_cast<int>(cell.Line - screen_.ScrollCount());
}

// Where the cursor stands after the character at `index - 1` (column 81 after column 80).
Console::EchoCell Console::CellAfter(int index) const {
  if (index == 0) return echoStart_;
  EchoCell after = echo_[static_cast<std::size_t>(index - 1)];
  ++after.Column;
  return after;
}

// Rewrites the text from `index` to its end, and blanks the cells it no longer reaches.
void Console::EchoFrom(int index) {
  const std::string_view text = editor_.Text();
  const int length = editor_.Length();
  for (int i = index; i < length; ++i) {
    EchoCharacter(i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
  }
  for (int i = std::max(index, length); i < echoShown_; ++i) EchoCharacter(i, ' ');
  echoShown_ = length;
}

void Console::EchoCharacter(int index, std::uint8_t code) {
  auto& cell = echo_[static_cast<std::size_t>(index)];
  if (index < echoLaidOut_) {
    const int row = RowOf(cell);
    if (row < 1) return;  // scrolled off the top
    screen_.MoveCursor(row, cell.Column);
    screen_.WriteChar(code);
    return;
  }
  // The text reaches this cell for the first time: it follows the previous character by the
  // line-end rule, which may scroll. Once placed, a cell is only ever rewritten in place, so
  // editing a wrapped line never scrolls it again.
  const EchoCell after = CellAfter(index);
  const int row = std::max(RowOf(after), 1);
  if (after.Column == Screen::PastEnd) {
    screen_.MoveCursor(row, 1);
    screen_.LineEnd();
  } else {
    screen_.MoveCursor(row, after.Column);
  }
  screen_.WriteChar(code);
  cell = CellAt(screen_.CursorRow(), screen_.CursorColumn() - 1);
  echoLaidOut_ = index + 1;
}

// The cursor at the cell of the editing position; past column 80 when the text ends there.
void Console::PlaceCursorAt(int position) {
  const EchoCell cell =
      position < editor_.Length() ? echo_[static_cast<std::size_t>(position)] : CellAfter(position);
  const int row = std::max(RowOf(cell), 1);
  screen_.PlaceCursor(row, cell.Column);
}

}  // namespace zentharo
