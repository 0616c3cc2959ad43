#include "terminal/placement.h"

namespace zentharo {

namespace {

// Only blanks, all in one colour, and not the cursor's row: folding it away hides nothing.
bool Foldable(const Frame& frame, int row) {
  if (row == frame.CursorRow) return false;
  const Cell& first = frame.At(row, 1);
  // Blinking blanks show nothing either, but their colour is the background's alone.
  const auto background = [](const Cell& cell) { return cell.Attribute & 0x70; };
  for (int column = 1; column <= Frame::Columns; ++column) {
    const Cell& cell = frame.At(row, column);
    if (!cell.Blank() || background(cell) != background(first)) return false;
  }
  return true;
}

bool RowChanged(const Frame& wanted, const Frame& before, int row) {
  for (int column = 1; column <= Frame::Columns; ++column) {
    if (wanted.At(row, column) != before.At(row, column)) return true;
  }
  return false;
}

}  // namespace

bool TooSmall(int rows, int columns) {
  return rows < FewestRows || columns < Frame::Columns;
}

Placement PlaceConsole(int rows, int columns, int folded) {
  Placement placement;
  if (rows < Frame::Rows) {
    placement.Folded = folded;
  } else {
    placement.Top = (rows - Frame::Rows) / 2;
  }
  placement.Left = (columns - Frame::Columns) / 2;
  placement.RightEdge = placement.Left + Frame::Columns >= columns;
  return placement;
}

int FoldedRow(const Frame& wanted, const Frame& before, int current) {
  if (current >= 1 && current <= Frame::Rows && Foldable(wanted, current)) return current;
  for (int row = Frame::Rows; row >= 1; --row) {
    if (Foldable(wanted, row)) return row;
  }
  // No row shows nothing: a row is folded that holds neither the cursor nor anything new; row 25
  // stays folded while that holds, so that the console does not jump back and forth.
  const auto hidesNothingNew = [&](int row) {
    return wanted.CursorRow != row && !RowChanged(wanted, before, row);
  };
  if (current == Frame::Rows && hidesNothingNew(Frame::Rows)) return Frame::Rows;
  if (hidesNothingNew(1)) return 1;
  // The cursor is never folded away, a change may be.
  return wanted.CursorRow == Frame::Rows ? 1 : Frame::Rows;
}

}  // namespace zentharo
