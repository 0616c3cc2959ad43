#pragma once

#include <optional>

#include "cell_check.h"
#include "picture.h"
#include "terminal/frame.h"

namespace zentharo::pixels {

// Where the cells of `frame` are in a picture that shows it, found from the frame's blanks: the
// width from a row of blanks all of one background (its run of that colour across the picture
// is 80 cells wide), the height and top from a column of blanks whose background changes from row
// to row (the run of a middle colour is that many rows high). nullopt when the frame has no such
// row and column or the picture shows no such runs of whole pixels a cell.
std::optional<Grid> FindGrid(const Picture& picture, const Frame& frame, int tolerance);

}  // namespace zentharo::pixels
