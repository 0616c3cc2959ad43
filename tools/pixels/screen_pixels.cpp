// Reads screenshots of a terminal that shows the console in a grid of whole-pixel cells, for
// tools/test-terminals:
//
//   zentharo-screen-pixels screen PICTURE GRID RUNNER_OUTPUT [TOLERANCE]
//       whether every cell shows the colours and glyphs of the last screen that zentharo-screens
//       printed into RUNNER_OUTPUT (status 1 and the first cells that do not when it does not)
//   zentharo-screen-pixels grid PICTURE RUNNER_OUTPUT [TOLERANCE]
//       where the cells of that screen are in a picture that shows it (see grid_finder.h), as GRID
//   zentharo-screen-pixels size PICTURE
//       its width and height
//   zentharo-screen-pixels same PICTURE PICTURE [GRID]
//       whether the two are identical pixel for pixel (status 1 and where they differ if not)
//   zentharo-screen-pixels cursor GRID ROW COLUMN [TOLERANCE] PICTURE...
//       the shape and colour of the terminal's cursor in that cell (on a blank in the terminal's
//       colours), over pictures taken one after another: "block #rrggbb steady", "… blinking"
//   zentharo-screen-pixels under-cursor PICTURE GRID RUNNER_OUTPUT SAME_ROW SAME_COLUMN BLOCK
//       what the cell of the block cursor of that screen shows: whether the block has the colour
//       BLOCK ("text": the cell's text colour; "contrast": its background made bright, else bright
//       white, else black, whichever is neither of the cell's colours; or "#rrggbb"), and whether
//       the character under it stays readable: the very pixels of the same character shown without
//       the cursor at SAME_ROW,SAME_COLUMN (but for a tenth of them, where a smoothed edge moves),
//       in a colour a palette step from the block's (status 3 when the cell shows no block, as
//       between two blinks)
//
// GRID is "LEFT,TOP,WIDTH,HEIGHT": the top left pixel of cell 1,1 and a cell's size. Pictures are
// X window dumps (xwd) or binary PPM files. The PC colours are the tests' own palette
// (tests/support/pc_colours.h); TOLERANCE (8 unless given) is how far a channel may be from them.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cell_check.h"
#include "grid_finder.h"
#include "picture.h"
#include "runner_screen.h"

namespace {

using namespace zentharo::pixels;
using zentharo::Frame;

constexpr int DefaultTolerance = 8;
constexpr int CellsReported = 12;

int Fail(const std::string& message) {
  std::cerr << "zentharo-screen-pixels: " << message << '\n';
  return 2;
}

std::optional<Picture> Load(const std::string& path) {
  std::string error;
  auto picture = ReadPicture(path, error);
  if (!picture) std::cerr << "zentharo-screen-pixels: " << error << '\n';
  return picture;
}

// The last screen that the screen runner printed into a file.
std::optional<Frame> LoadScreen(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string error;
  auto frame = ReadRunnerScreen(text, error);
  if (!frame) std::cerr << "zentharo-screen-pixels: " << path << ": " << error << '\n';
  return frame;
}

int Tolerance(int argc, char** argv, int index) {
  return index < argc ? std::atoi(argv[index]) : DefaultTolerance;
}

int Screen(int argc, char** argv) {
  if (argc < 5) return Fail("screen PICTURE GRID RUNNER_OUTPUT [TOLERANCE]");
  const auto picture = Load(argv[2]);
  const auto grid = ParseGrid(argv[3]);
  const auto frame = LoadScreen(argv[4]);
  if (!picture || !grid || !frame) return Fail("bad picture, grid or screen");
  if (!Fits(*grid, *picture)) return Fail("the grid does not fit the picture");
  const int tolerance = Tolerance(argc, argv, 5);
  int wrong = 0;
  std::string cursor = "cursor not drawn";
  for (int row = 1; row <= Frame::Rows; ++row) {
    for (int column = 1; column <= Frame::Columns; ++column) {
      const CellVerdict verdict = CheckCell(*picture, *grid, *frame, row, column, tolerance);
      if (verdict.CursorShown) cursor = "cursor drawn";
      if (verdict.Matches) continue;
      if (++wrong <= CellsReported) {
        std::cout << "row " << row << " column " << column << ": " << verdict.Detail << '\n';
      }
    }
  }
  if (wrong > 0) {
    std::cout << wrong << " of 2000 cells differ from the screen runner's\n";
    return 1;
  }
  std::cout << "all 2000 cells as the screen runner's (" << cursor << ")\n";
  return 0;
}

int FindGridCommand(int argc, char** argv) {
  if (argc < 4) return Fail("grid PICTURE RUNNER_OUTPUT [TOLERANCE]");
  const auto picture = Load(argv[2]);
  const auto frame = LoadScreen(argv[3]);
  if (!picture || !frame) return Fail("bad picture or screen");
  const auto grid = FindGrid(*picture, *frame, Tolerance(argc, argv, 4));
  if (!grid) {
    std::cout << "no grid of whole-pixel cells found\n";
    return 1;
  }
  std::cout << grid->Left << ',' << grid->Top << ',' << grid->Width << ',' << grid->Height << '\n';
  return 0;
}

int Size(int argc, char** argv) {
  if (argc < 3) return Fail("size PICTURE");
  const auto picture = Load(argv[2]);
  if (!picture) return 2;
  std::cout << picture->Width << ' ' << picture->Height << '\n';
  return 0;
}

int Same(int argc, char** argv) {
  if (argc < 4) return Fail("same PICTURE PICTURE [GRID]");
  const auto first = Load(argv[2]);
  const auto second = Load(argv[3]);
  const auto grid = argc > 4 ? ParseGrid(argv[4]) : std::optional<Grid>{};
  if (!first || !second) return 2;
  if (first->Width != second->Width || first->Height != second->Height) {
    std::cout << "sizes differ: " << first->Width << 'x' << first->Height << " and "
              << second->Width << 'x' << second->Height << '\n';
    return 1;
  }
  long differing = 0;
  std::set<std::pair<int, int>> cells;
  for (int y = 0; y < first->Height; ++y) {
    for (int x = 0; x < first->Width; ++x) {
      if (first->At(x, y) == second->At(x, y)) continue;
      ++differing;
      if (grid)
        cells.emplace((y - grid->Top) / grid->Height + 1, (x - grid->Left) / grid->Width + 1);
    }
  }
  if (differing == 0) {
    std::cout << "identical\n";
    return 0;
  }
  std::cout << differing << " pixels differ";
  int shown = 0;
  for (const auto& [row, column] : cells) {
    if (shown++ == CellsReported) {
      std::cout << " …";
      break;
    }
    std::cout << (shown == 1 ? ", in cells " : " ") << row << ',' << column;
  }
  std::cout << '\n';
  return 1;
}

int Cursor(int argc, char** argv) {
  if (argc < 6) return Fail("cursor GRID ROW COLUMN [TOLERANCE] PICTURE...");
  const auto grid = ParseGrid(argv[2]);
  const int row = std::atoi(argv[3]);
  const int column = std::atoi(argv[4]);
  int first = 5;
  int tolerance = DefaultTolerance;
  if (std::string_view(argv[5]).find_first_not_of("0123456789") == std::string_view::npos) {
    tolerance = std::atoi(argv[5]);
    first = 6;
  }
  if (!grid || row < 1 || row > Frame::Rows || column < 1 || column > Frame::Columns) {
    return Fail("bad grid or cell");
  }
  std::vector<std::string> seen;
  for (int i = first; i < argc; ++i) {
    const auto picture = Load(argv[i]);
    if (!picture) return 2;
    if (!Fits(*grid, *picture)) return Fail("the grid does not fit the picture");
    std::string look = DescribeCursor(*picture, *grid, row, column, tolerance);
    if (std::find(seen.begin(), seen.end(), look) == seen.end()) seen.push_back(std::move(look));
  }
  if (seen.empty()) return Fail("no picture");
  if (seen.size() == 1) {
    std::cout << seen[0] << (seen[0] == "none" ? "\n" : " steady\n");
  } else if (seen.size() == 2 && (seen[0] == "none" || seen[1] == "none")) {
    std::cout << seen[seen[0] == "none" ? 1 : 0] << " blinking\n";
  } else {
    std::cout << "changing:";
    for (const auto& look : seen) std::cout << " [" << look << ']';
    std::cout << '\n';
  }
  return 0;
}

int DistanceSquared(Colour a, Colour b) {
  const int red = Red(a) - Red(b);
  const int green = Green(a) - Green(b);
  const int blue = Blue(a) - Blue(b);
  return red * red + green * green + blue * blue;
}

// The pixels of a cell's glyph: those nearer the colour farthest from the cell's majority colour
// than the majority colour (so the smoothed edge of a glyph counts as the font has it, whatever
// the colours).
std::vector<bool> GlyphMask(const std::vector<Colour>& pixels) {
  const Colour ground = MajorityColour(pixels);
  Colour ink = ground;
  for (const Colour pixel : pixels) {
    if (DistanceSquared(pixel, ground) > DistanceSquared(ink, ground)) ink = pixel;
  }
  std::vector<bool> mask;
  mask.reserve(pixels.size());
  for (const Colour pixel : pixels) {
    mask.push_back(!Near(ink, ground, DefaultTolerance) &&
                   DistanceSquared(pixel, ink) < DistanceSquared(pixel, ground));
  }
  return mask;
}

// Whether two glyph masks are the same glyph: equal but for at most a tenth of the pixels of the
// second, where smoothing on another colour moved the edge.
bool SameGlyph(const std::vector<bool>& mask, const std::vector<bool>& plain) {
  long set = 0;
  long differing = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    set += plain[i] ? 1 : 0;
    differing += mask[i] != plain[i] ? 1 : 0;
  }
  return set > 0 && differing * 10 <= set;
}

// The colour the insert-mode block should have in a cell of this attribute: "text" is the text's
// colour; "contrast" the first of the background made bright, bright white and black that is
// neither the text's colour nor the background's; "#rrggbb" a colour of the terminal's own.
std::optional<Colour> BlockColour(const std::string& rule, int attribute) {
  if (rule == "text") return PcPixel(attribute & 15);
  if (rule == "contrast") {
    const int text = attribute & 15;
    const int background = attribute >> 4 & 7;
    for (const int colour : {background | 8, 15, 0}) {
      if (colour != text && colour != background) return PcPixel(colour);
    }
    return std::nullopt;
  }
  unsigned value = 0;
  char end = 0;
  if (rule.size() == 7 && std::sscanf(rule.c_str(), "#%6x%c", &value, &end) == 1) return value;
  return std::nullopt;
}

// Whether two colours are told apart at a glance: one channel at least a PC palette step apart.
bool Distinct(Colour a, Colour b) {
  constexpr int Step = 0x55;
  return std::abs(Red(a) - Red(b)) >= Step || std::abs(Green(a) - Green(b)) >= Step ||
         std::abs(Blue(a) - Blue(b)) >= Step;
}

int UnderCursor(int argc, char** argv) {
  if (argc < 8) return Fail("under-cursor PICTURE GRID RUNNER_OUTPUT SAME_ROW SAME_COLUMN BLOCK");
  const auto picture = Load(argv[2]);
  const auto grid = ParseGrid(argv[3]);
  const auto frame = LoadScreen(argv[4]);
  if (!picture || !grid || !frame || !Fits(*grid, *picture)) return Fail("bad picture or grid");
  if (frame->Cursor != zentharo::CursorShape::Block) return Fail("the screen has no block cursor");
  const int row = frame->CursorRow;
  const int column = frame->CursorColumn;
  const auto expected = BlockColour(argv[7], frame->At(row, column).Attribute);
  if (!expected) return Fail(std::string("no block colour ") + argv[7]);
  const auto cursorCell = CellPixels(*picture, *grid, row, column);
  const auto plainCell = CellPixels(*picture, *grid, std::atoi(argv[5]), std::atoi(argv[6]));
  const Colour block = MajorityColour(cursorCell);
  if (block == MajorityColour(plainCell)) {
    std::cout << "no block cursor drawn\n";
    return 3;
  }
  const auto mask = GlyphMask(cursorCell);
  const auto plainMask = GlyphMask(plainCell);
  std::vector<Colour> glyph;
  for (std::size_t i = 0; i < cursorCell.size(); ++i) {
    if (mask[i]) glyph.push_back(cursorCell[i]);
  }
  long plainCount = 0;
  for (const bool set : plainMask) plainCount += set ? 1 : 0;
  const bool colourRight = Near(block, *expected, DefaultTolerance);
  const bool sameGlyph = SameGlyph(mask, plainMask);
  const bool readable = sameGlyph && !glyph.empty() && Distinct(MajorityColour(glyph), block);
  std::cout << "block " << HexColour(block) << (colourRight ? " as " : " instead of ")
            << HexColour(*expected) << " (" << argv[7] << "), glyph "
            << (glyph.empty() ? std::string("not shown") : HexColour(MajorityColour(glyph))) << " ("
            << glyph.size() << " pixels; " << plainCount << " without the cursor)"
            << (readable    ? ": readable\n"
                : sameGlyph ? ": too close to the block's colour\n"
                            : ": not the glyph as shown without the cursor\n");
  return colourRight && readable ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "screen") return Screen(argc, argv);
  if (command == "grid") return FindGridCommand(argc, argv);
  if (command == "size") return Size(argc, argv);
  if (command == "same") return Same(argc, argv);
  if (command == "cursor") return Cursor(argc, argv);
  if (command == "under-cursor") return UnderCursor(argc, argv);
  return Fail(
      "usage: screen | grid | size | same | cursor | under-cursor (see the source's first lines)");
}
