#include "grid_finder.h"

#include <vector>

namespace zentharo::pixels {

namespace {

Colour BackgroundOf(const Cell& cell) {
  return PcPixel(cell.Attribute >> 4 & 7);
}

// The first row of blanks on one background, 0 when there is none.
int UniformRow(const Frame& frame) {
  for (int row = 1; row <= Frame::Rows; ++row) {
    bool uniform = true;
    for (int column = 1; column <= Frame::Columns && uniform; ++column) {
      const Cell& cell = frame.At(row, column);
      uniform = cell.Blank() && BackgroundOf(cell) == BackgroundOf(frame.At(row, 1));
    }
    if (uniform) return row;
  }
  return 0;
}

// A run of rows of one background in a column of blanks, with another colour above and below it.
struct Band {
  int Column = 0;
  int FirstRow = 0;
  int LastRow = 0;
  Colour Above = 0, Inside = 0, Below = 0;
};

std::optional<Band> MiddleBand(const Frame& frame) {
  for (int column = 1; column <= Frame::Columns; ++column) {
    bool blank = true;
    for (int row = 1; row <= Frame::Rows && blank; ++row) blank = frame.At(row, column).Blank();
    if (!blank) continue;
    for (int row = 2; row < Frame::Rows; ++row) {
      const Colour above = BackgroundOf(frame.At(row - 1, column));
      const Colour inside = BackgroundOf(frame.At(row, column));
      if (above == inside) continue;
      int last = row;
      while (last < Frame::Rows && BackgroundOf(frame.At(last + 1, column)) == inside) ++last;
      if (last == Frame::Rows) break;
      return Band{column, row, last, above, inside, BackgroundOf(frame.At(last + 1, column))};
    }
  }
  return std::nullopt;
}

// The leftmost pixel and length of the longest run of a colour along any line of pixels.
std::pair<int, int> LongestRun(const Picture& picture, Colour colour, int tolerance) {
  int longest = 0;
  int left = 0;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width;) {
      int end = x;
      while (end < picture.Width && Near(picture.At(end, y), colour, tolerance)) ++end;
      if (end - x > longest) {
        longest = end - x;
        left = x;
      }
      x = end + 1;
    }
  }
  return {left, longest};
}

}  // namespace

std::optional<Grid> FindGrid(const Picture& picture, const Frame& frame, int tolerance) {
  const int row = UniformRow(frame);
  const auto band = MiddleBand(frame);
  if (row == 0 || !band) return std::nullopt;
  // The longest run of the row's colour along any line of pixels is the console's width.
  const auto [left, longest] = LongestRun(picture, BackgroundOf(frame.At(row, 1)), tolerance);
  if (longest == 0 || longest % Frame::Columns != 0) return std::nullopt;
  Grid grid;
  grid.Left = left;
  grid.Width = longest / Frame::Columns;
  // Down the middle of the band's column: its colour from just below the colour above it to just
  // above the colour below it.
  const int x = left + (band->Column - 1) * grid.Width + grid.Width / 2;
  const int rows = band->LastRow - band->FirstRow + 1;
  for (int y = 1; y < picture.Height; ++y) {
    if (!Near(picture.At(x, y - 1), band->Above, tolerance) ||
        !Near(picture.At(x, y), band->Inside, tolerance)) {
      continue;
    }
    int end = y;
    while (end < picture.Height && Near(picture.At(x, end), band->Inside, tolerance)) ++end;
    if (end < picture.Height && Near(picture.At(x, end), band->Below, tolerance) &&
        (end - y) % rows == 0) {
      grid.Height = (end - y) / rows;
      grid.Top = y - (band->FirstRow - 1) * grid.Height;
      if (grid.Top >= 0 && Fits(grid, picture)) return grid;
    }
  }
  return std::nullopt;
}

}  // namespace zentharo::pixels
