#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zentharo {

// One horizontal edge of a double-line box: `horizontalCount` lines from firstColumn + 1, then the
// left corner at firstColumn and the right corner at lastColumn (over the last line where they
// meet).
void DrawBoxEdge(Console& console, int row, int firstColumn, int horizontalCount, int lastColumn,
                 std::uint8_t leftCorner, std::uint8_t rightCorner);

}  // namespace zentharo
