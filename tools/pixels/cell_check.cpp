#include "cell_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "support/pc_colours.h"

namespace zentharo::pixels {

Colour PcPixel(int colour) {
  return testing::Packed(testing::PcRgb(colour));
}

std::optional<Grid> ParseGrid(const std::string& text) {
  Grid grid;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &grid.Left, &grid.Top, &grid.Width, &grid.Height,
                  &end) != 4 ||
      grid.Left < 0 || grid.Top < 0 || grid.Width <= 0 || grid.Height <= 0) {
    return std::nullopt;
  }
  return grid;
}

bool Fits(const Grid& grid, const Picture& picture) {
  return grid.Left + grid.Width * Frame::Columns <= picture.Width &&
         grid.Top + grid.Height * Frame::Rows <= picture.Height;
}

std::vector<Colour> CellPixels(const Picture& picture, const Grid& grid, int row, int column) {
  std::vector<Colour> pixels;
  pixels.reserve(static_cast<std::size_t>(grid.Width) * static_cast<std::size_t>(grid.Height));
  const int left = grid.Left + (column - 1) * grid.Width;
  const int top = grid.Top + (row - 1) * grid.Height;
  for (int y = top; y < top + grid.Height; ++y) {
    for (int x = left; x < left + grid.Width; ++x) pixels.push_back(picture.At(x, y));
  }
  return pixels;
}

Colour MajorityColour(const std::vector<Colour>& pixels) {
  std::map<Colour, int> counts;
  for (const Colour pixel : pixels) ++counts[pixel];
  Colour majority = 0;
  int most = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      majority = colour;
      most = count;
    }
  }
  return majority;
}

namespace {

struct Counts {
  int Background = 0;  // pixels near the background colour
  int Foreground = 0;  // near the foreground colour (and not the background)
  // Near a mix of the two that is at least half the foreground's (and not near either): the
  // edge of a glyph that a terminal smooths whatever its font's settings.
  int Inked = 0;
  int Other = 0;  // pixels of any other colour: a cursor, say
  int Total = 0;
};

// Whether `pixel` is a mix of `background` and at least as much again of `foreground`, within
// `tolerance` a channel.
bool MostlyForeground(Colour pixel, Colour background, Colour foreground, int tolerance) {
  const int mix[3] = {Red(pixel) - Red(background), Green(pixel) - Green(background),
                      Blue(pixel) - Blue(background)};
  const int span[3] = {Red(foreground) - Red(background), Green(foreground) - Green(background),
                       Blue(foreground) - Blue(background)};
  long dot = 0;
  long length = 0;
  for (int i = 0; i < 3; ++i) {
    dot += long{mix[i]} * span[i];
    length += long{span[i]} * span[i];
  }
  if (length == 0 || dot * 2 < length) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(mix[i] * length - dot * span[i]) > tolerance * length) return false;
  }
  return true;
}

Counts CountColours(const std::vector<Colour>& pixels, Colour background, Colour foreground,
                    int tolerance) {
  Counts counts;
  counts.Total = static_cast<int>(pixels.size());
  for (const Colour pixel : pixels) {
    if (Near(pixel, background, tolerance)) {
      ++counts.Background;
    } else if (Near(pixel, foreground, tolerance)) {
      ++counts.Foreground;
    } else if (MostlyForeground(pixel, background, foreground, tolerance)) {
      ++counts.Inked;
    } else {
      ++counts.Other;
    }
  }
  return counts;
}

// How much of its cell a code page 437 glyph covers.
enum class Coverage { Blank, Some, Half, Full };

Coverage CoverageOf(std::uint8_t code) {
  if (code == ' ' || code == 0 || code == 0xFF) return Coverage::Blank;
  if (code == 0xDB) return Coverage::Full;
  // The shades, the half blocks and the inverse bullet and circle fill as much or more than half.
  if ((code >= 0xB0 && code <= 0xB2) || (code >= 0xDC && code <= 0xDF) || code == 0x08 ||
      code == 0x0A) {
    return Coverage::Half;
  }
  return Coverage::Some;
}

bool ShowsGlyph(const Counts& counts, Coverage coverage) {
  const int rest = counts.Total - counts.Background;
  switch (coverage) {
    case Coverage::Blank:
      return rest == 0;
    case Coverage::Full:
      return counts.Foreground == counts.Total;
    case Coverage::Half:
      return counts.Foreground > 0 && counts.Background > 0;
    case Coverage::Some:
      return counts.Background * 2 > counts.Total && counts.Foreground + counts.Inked > 0;
  }
  return false;
}

// The cursor drawn over the glyph: an underline of the foreground colour (the cursor takes the
// colour of the glyph under it) over a mostly background cell, or a block over most of the cell,
// of that colour or, where the terminal draws the glyph under it in a colour of its own, of
// another (whose colour the insert-mode check in tools/test-terminals looks at), with the glyph on
// it in some other colour.
bool ShowsCursor(const Counts& counts, Coverage coverage, CursorShape shape) {
  if (shape == CursorShape::Underline) {
    return counts.Background * 2 > counts.Total && counts.Foreground > 0;
  }
  const int block = std::max(counts.Foreground, counts.Other);
  return block * 2 > counts.Total && (coverage == Coverage::Blank || block < counts.Total);
}

}  // namespace

CellVerdict CheckCell(const Picture& picture, const Grid& grid, const Frame& frame, int row,
                      int column, int tolerance) {
  const Cell cell = frame.At(row, column);
  const int foregroundNumber = cell.Attribute & 15;
  const int backgroundNumber = cell.Attribute >> 4 & 7;
  const Colour foreground = PcPixel(foregroundNumber);
  const Colour background = PcPixel(backgroundNumber);
  const std::vector<Colour> pixels = CellPixels(picture, grid, row, column);
  const Counts counts = CountColours(pixels, background, foreground, tolerance);
  // A glyph in its own background colour shows nothing.
  const Coverage coverage =
      Near(foreground, background, tolerance) ? Coverage::Blank : CoverageOf(cell.Code);
  const bool blinking = (cell.Attribute & 0x80) != 0;
  const bool cursorHere = frame.Cursor != CursorShape::Hidden && frame.CursorRow == row &&
                          std::min(frame.CursorColumn, Frame::Columns) == column;
  CellVerdict verdict;
  verdict.Matches =
      ShowsGlyph(counts, coverage) || (blinking && ShowsGlyph(counts, Coverage::Blank));
  if (!verdict.Matches && cursorHere && ShowsCursor(counts, coverage, frame.Cursor)) {
    verdict.Matches = verdict.CursorShown = true;
  }
  if (verdict.Matches) return verdict;
  char detail[200];
  std::snprintf(detail, sizeof detail,
                "code %02x, %d on %d%s%s: %d of %d pixels background %s, %d foreground %s, most %s",
                cell.Code, foregroundNumber, backgroundNumber, blinking ? " blinking" : "",
                cursorHere ? " with the cursor" : "", counts.Background, counts.Total,
                HexColour(background).c_str(), counts.Foreground, HexColour(foreground).c_str(),
                HexColour(MajorityColour(pixels)).c_str());
  verdict.Detail = detail;
  return verdict;
}

std::string DescribeCursor(const Picture& picture, const Grid& grid, int row, int column,
                           int tolerance) {
  const int beside = column < Frame::Columns ? column + 1 : column - 1;
  const Colour ground = MajorityColour(CellPixels(picture, grid, row, beside));
  const std::vector<Colour> pixels = CellPixels(picture, grid, row, column);
  std::vector<Colour> marked;
  int left = grid.Width;
  int right = -1;
  int top = grid.Height;
  int bottom = -1;
  bool inside = false;  // a marked pixel off the cell's edge
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      const Colour pixel =
          pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.Width)) +
                 static_cast<std::size_t>(x)];
      if (Near(pixel, ground, tolerance)) continue;
      marked.push_back(pixel);
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      inside = inside || (x > 0 && x < grid.Width - 1 && y > 0 && y < grid.Height - 1);
    }
  }
  if (marked.empty()) return "none";
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  const auto count = static_cast<int>(marked.size());
  const char* shape = "other";
  if (count == width * height && width * 4 >= grid.Width * 3 && height * 4 >= grid.Height * 3) {
    shape = "block";
  } else if (count == width * height && width * 4 >= grid.Width * 3 && height * 3 <= grid.Height) {
    shape = bottom * 3 >= grid.Height * 2 ? "underline" : "overline";
  } else if (count == width * height && height * 4 >= grid.Height * 3 && width * 3 <= grid.Width) {
    shape = "bar";
  } else if (!inside && width == grid.Width && height == grid.Height) {
    shape = "hollow";
  }
  return std::string(shape) + " " + HexColour(MajorityColour(marked));
}

}  // namespace zentharo::pixels
