#pragma once

#include <cstdint>
#include <string_view>

#include "terminal/frame.h"

namespace zentharo {

// The emulated 80x25 colour text console: cells, current colours and cursor, with the rules for
// printing, ending a line and scrolling rows 1 to 24. Row 25 lies below the scrolling viewport.
class Screen {
 public:
  static constexpr int Rows = Frame::Rows;
  static constexpr int Columns = Frame::Columns;
  static constexpr int ViewportBottom = 24;
  static constexpr int PastEnd = Columns + 1;

  const Frame& Contents() const { return frame_; }
  const Cell& At(int row, int column) const { return frame_.At(row, column); }
  int CursorRow() const { return frame_.CursorRow; }
  int CursorColumn() const { return frame_.CursorColumn; }

  // Foreground 0 to 31 (16 to 31 blink), background 0 to 15 (8 to 15 show as 0 to 7).
  void SetColour(int foreground, int background);
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  std::uint8_t Attribute() const { return attribute_; }

  // Blanks in the current attribute everywhere; cursor to row 1, column 1.
  void Clear();
  // Row 1 to 25, column 1 to 80.
  void MoveCursor(int row, int column);
  // Column 81 (past the end of the row) allowed too: where an editor's cursor stands after a
  // text that ends in column 80.
  void MoveCursorAllowingPastEnd(int row, int column);
  // Column 1; row 25 becomes 24; on row 24 rows 1 to 24 scroll up one line. True when they
  // scrolled.
  bool LineEnd();
  // Writes one character at the cursor (ending the line first when the cursor is past column 80).
  void WriteChar(std::uint8_t code);
  // Writes a text character by character, with no fit check.
  void WriteText(std::string_view text);
  // The print rule: a line end first when the text does not fit on the rest of the row (unless the
  // cursor is in column 1), then the text.
  void Print(std::string_view text);

  void SetCursorShape(CursorShape shape) { frame_.Cursor = shape; }

 private:
  void ScrollViewport();

  Frame frame_{};
  int foreground_ = 7;
  int background_ = 0;
  std::uint8_t attribute_ = 0x07;
};

// The PC attribute byte of a foreground and background colour number.
std::uint8_t AttributeOf(int foreground, int background);

}  // namespace zentharo
