/*
 * Prints one box edge in the colour already in force; the corners go last because the run of lines
 * can reach the right corner's column.
 */
#include "shell/drawing.h"

#include "console/text_functions.h"

namespace zentharo {

void DrawBoxEdge(Console& console, int row, int firstColumn, int horizontalCount, int lastColumn,
                 std::uint8_t leftCorner, std::uint8_t rightCorner) {
  console.PrintLineAt(row, firstColumn + 1, RepeatChar(horizontalCount, box::Horizontal));
  console.PrintLineAt(row, firstColumn, RepeatChar(1, leftCorner));
  console.PrintLineAt(row, lastColumn, RepeatChar(1, rightCorner));
}

}  // namespace zentharo
