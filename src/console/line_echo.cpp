#include "console/line_echo.h"

#include <algorithm>
#include <cstddef>

namespace zentharo {

namespace {

void ShowEditingCursor(Screen& screen, const LineEditor& editor) {
  screen.SetCursorShape(editor.InsertMode() ? CursorShape::Block : CursorShape::Underline);
}

}  // namespace

void LineEcho::Start(Screen& screen, const LineEditor& editor) {
  scrolls_ = 0;
  start_ = CellAt(screen.CursorRow(), screen.CursorColumn());
  laidOut_ = 0;
  shown_ = 0;
  ShowEditingCursor(screen, editor);
}

void LineEcho::Show(Screen& screen, const LineEditor& editor, const EditStep& step) {
  if (step.Event != EditEvent::Changed && step.Event != EditEvent::Moved) return;
  if (step.Event == EditEvent::Changed) EchoFrom(screen, editor.Text(), step.ChangedFrom);
  PlaceCursorAt(screen, editor.Position(), editor.Length());
  ShowEditingCursor(screen, editor);
}

void LineEcho::PlaceCursorAtEnd(Screen& screen, const LineEditor& editor) const {
  PlaceCursorAt(screen, editor.Length(), editor.Length());
}

LineEcho::EchoCell LineEcho::CellAt(int row, int column) const {
  return EchoCell{column, row == Screen::Rows, row + scrolls_};
}

int LineEcho::RowOf(const EchoCell& cell) const {
  return cell.Bottom ? Screen::Rows : cell.Line - scrolls_;
}

// Where the cursor stands after the character at `index - 1` (column 81 after column 80).
LineEcho::EchoCell LineEcho::CellAfter(int index) const {
  if (index == 0) return start_;
  EchoCell after = cells_[static_cast<std::size_t>(index - 1)];
  ++after.Column;
  return after;
}

void LineEcho::EchoFrom(Screen& screen, std::string_view text, int index) {
  const auto length = static_cast<int>(text.size());
  for (int i = index; i < length; ++i) {
    EchoCharacter(screen, i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
  }
  for (int i = std::max(index, length); i < shown_; ++i) EchoCharacter(screen, i, ' ');
  shown_ = length;
}

void LineEcho::EchoCharacter(Screen& screen, int index, std::uint8_t code) {
  auto& cell = cells_[static_cast<std::size_t>(index)];
  if (index < laidOut_) {
    const int row = RowOf(cell);
    if (row < 1) return;  // scrolled off the top
    screen.MoveCursor(row, cell.Column);
    screen.WriteChar(code);
    return;
  }
  // The text reaches this cell for the first time: it follows the previous character by the
  // line-end rule, which may scroll.
  const EchoCell after = CellAfter(index);
  const int row = std::max(RowOf(after), 1);
  if (after.Column == Screen::PastEnd) {
    screen.MoveCursor(row, 1);
    if (screen.LineEnd()) ++scrolls_;
  } else {
    screen.MoveCursor(row, after.Column);
  }
  screen.WriteChar(code);
  cell = CellAt(screen.CursorRow(), screen.CursorColumn() - 1);
  laidOut_ = index + 1;
}

// The cursor at the cell of the editing position; past column 80 when the text ends there.
void LineEcho::PlaceCursorAt(Screen& screen, int position, int length) const {
  const EchoCell cell =
      position < length ? cells_[static_cast<std::size_t>(position)] : CellAfter(position);
  screen.MoveCursorAllowingPastEnd(std::max(RowOf(cell), 1), cell.Column);
}

}  // namespace zentharo
