/*
 * Keeps the cells, colours and cursor of the emulated console in one frame. Print and WriteText
 * both end in WriteChar, which calls LineEnd when a row is full, and LineEnd scrolls at the bottom
 * of the viewport.
 */
#include "console/screen.h"

#include <algorithm>
#include <cstddef>

namespace zentharo {

std::uint8_t AttributeOf(int foreground, int background) {
  // Foregrounds from 16 set the blink bit and keep their low four bits; 14 on 9 gives 0x1E, as
  // background 9 shows as 1.
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15) | blink);
}

void Screen::SetColour(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
  attribute_ = AttributeOf(foreground, background);
}

void Screen::Clear() {
  frame_.Cells.fill(Cell{' ', attribute_});
  frame_.CursorRow = 1;
  frame_.CursorColumn = 1;
}

void Screen::MoveCursor(int row, int column) {
  frame_.CursorRow = std::clamp(row, 1, Rows);
  frame_.CursorColumn = std::clamp(column, 1, Columns);
}

void Screen::MoveCursorAllowingPastEnd(int row, int column) {
  frame_.CursorRow = std::clamp(row, 1, Rows);
  frame_.CursorColumn = std::clamp(column, 1, PastEnd);
}

void Screen::ScrollViewport() {
  Cell* const first = frame_.Cells.data();
  constexpr std::ptrdiff_t Row = Columns;
  // Rows 2 to 24 move up one; row 25 is outside the range and stays.
  std::copy(first + Row, first + Row * ViewportBottom, first);
  std::fill(first + Row * (ViewportBottom - 1), first + Row * ViewportBottom,
            Cell{' ', attribute_});
}

bool Screen::LineEnd() {
  frame_.CursorColumn = 1;
  if (frame_.CursorRow == Rows) frame_.CursorRow = ViewportBottom;
  if (frame_.CursorRow == ViewportBottom) {
    ScrollViewport();
    return true;
  }
  ++frame_.CursorRow;
  return false;
}

void Screen::WriteChar(std::uint8_t code) {
  // A character in column 80 leaves the cursor at 81, so the row ends only when another one
  // follows.
  if (frame_.CursorColumn == PastEnd) LineEnd();
  frame_.At(frame_.CursorRow, frame_.CursorColumn) = Cell{code, attribute_};
  ++frame_.CursorColumn;
}

void Screen::WriteText(std::string_view text) {
  for (const char c : text) WriteChar(static_cast<std::uint8_t>(c));
}

void Screen::Print(std::string_view text) {
  const auto length = static_cast<long>(text.size());
  // From column 75 six characters fit, but seven end the line first.
  if (frame_.CursorColumn != 1 && (frame_.CursorColumn - 1) + length > Columns) LineEnd();
  WriteText(text);
}

}  // namespace zentharo
