#pragma once

#include <array>

#include "console/line_editor.h"
#include "console/screen.h"

namespace zentharo {

// Shows the line being edited on the screen, from the cursor where reading began: the text
// continues on the next row past column 80, wrapping from row 24 or 25 scrolls rows 1 to 24,
// and every character keeps the cell it was first written in, so editing a wrapped line
// rewrites cells in place and never scrolls again. Fixed in size, so a keystroke never
// allocates.
class LineEcho {
 public:
  // A new, empty line at the screen's cursor.
  void Start(Screen& screen, const LineEditor& editor);
  // Shows what one step of the editor did (Changed and Moved; other events change nothing):
  // the text rewritten from where it changed, the cells it no longer reaches blanked, the
  // cursor at the editing position in the shape of the insert mode.
  void Show(Screen& screen, const LineEditor& editor, const EditStep& step);
  // The cursor just after the whole text, column 81 when the text ends in column 80: where a
  // finished or broken-off line continues.
  void PlaceCursorAtEnd(Screen& screen, const LineEditor& editor) const;

 private:
  // Where one cell of the line stands. Row 25 never scrolls; a cell in rows 1 to 24 keeps its
  // row plus the scrolls of this line before it was written, so it follows the text up.
  struct EchoCell {
    int Column = 1;  // 81 only for the start of a line typed after a prompt that filled its row
    bool Bottom = false;
    int Line = 0;
  };

  void EchoFrom(Screen& screen, std::string_view text, int index);
  void EchoCharacter(Screen& screen, int index, std::uint8_t code);
  void PlaceCursorAt(Screen& screen, int position, int length) const;
  EchoCell CellAt(int row, int column) const;
  EchoCell CellAfter(int index) const;
  int RowOf(const EchoCell& cell) const;

  std::array<EchoCell, LineEditor::MaxLength> cells_{};
  EchoCell start_{};
  int laidOut_ = 0;  // cells whose place is known: the longest the text has been
  int shown_ = 0;    // characters of the text the screen shows now
  // Only the echo writes while a line is read, so its own line ends are every scroll there is.
  int scrolls_ = 0;
};

}  // namespace zentharo
