#pragma once

#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "terminal/frame.h"

namespace zentharo::pixels {

// Where the console's cells are in a picture: the top left pixel of cell 1,1 and a cell's size.
struct Grid {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// PC colour 0 to 15 as a screenshot shows it: the tests' own palette, apart from the program's.
Colour PcPixel(int colour);

// "LEFT,TOP,WIDTH,HEIGHT"; nullopt when it is not four numbers or a cell is empty.
std::optional<Grid> ParseGrid(const std::string& text);
// Whether all 80x25 cells lie inside the picture.
bool Fits(const Grid& grid, const Picture& picture);

// The pixels of one cell (rows and columns from 1), row by row.
std::vector<Colour> CellPixels(const Picture& picture, const Grid& grid, int row, int column);
// The colour most of the pixels have.
Colour MajorityColour(const std::vector<Colour>& pixels);

// What a cell of the picture shows against what a cell of the frame holds, in the PC palette
// within `tolerance` a channel. Its background colour must fill most of the cell and a glyph that
// is not blank must show its foreground colour; a blank must be all background. A blinking cell
// may show its glyph or not; the cursor's cell may show the cursor or not (it blinks): an
// underline in the foreground colour, or a block in that colour with the glyph in another.
struct CellVerdict {
  bool Matches = false;
  bool CursorShown = false;  // the cursor's cell, with the cursor drawn
  std::string Detail;        // when it does not match: its expected colours and the pixels found
};
CellVerdict CheckCell(const Picture& picture, const Grid& grid, const Frame& frame, int row,
                      int column, int tolerance);

// A terminal's own cursor in a cell that shows a blank on the terminal's background, which the
// next cell (the one before, in the last column) shows alone: "none", or its shape ("block",
// "underline", "bar", "hollow", "other") and colour.
std::string DescribeCursor(const Picture& picture, const Grid& grid, int row, int column,
                           int tolerance);

}  // namespace zentharo::pixels
