#include "shell/drawing.h"

#include "console/text_functions.h"

namespace zentharo {

void PrintAt(Console& console, int row, int column, std::string_view text) {
  console.MoveCursor(row, column);
  console.PrintLine(text);
}

void DrawBoxEdge(Console& console, int row, int firstColumn, int horizontalCount, int lastColumn,
                 std::uint8_t leftCorner, std::uint8_t rightCorner) {
  PrintAt(console, row, firstColumn + 1, RepeatChar(horizontalCount, box::Horizontal));
  PrintAt(console, row, firstColumn, RepeatChar(1, leftCorner));
  PrintAt(console, row, lastColumn, RepeatChar(1, rightCorner));
}

}  // namespace zentharo
