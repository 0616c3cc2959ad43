/*
 * Turns one console frame into a single SVG string by appending elements to a shared output
 * buffer. The picture is built in layers, and since SVG paints later elements over earlier ones,
 * their order matters: backgrounds, block rectangles, line paths, cursor, then text. Two tables
 * decide which character codes become shapes; the text pass consults the same tables, so a
 * character is drawn either as a shape or as text, not both. Cells are addressed by row and column
 * from 1, and each pass converts them to pixels from 0.
 */
#include "screen_svg.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "support/utf8.h"
#include "terminal/colours.h"
#include "terminal/cp437.h"

namespace zentharo {

namespace {

// One cell is 10 by 20 pixels, the text's baseline 15 pixels below the cell's top.
constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
// Added to the top of a text row: row 1 has its baseline at y 15, row 2 at y 35.
constexpr int Baseline = 15;
constexpr int FontSize = 16;

// The line characters of code page 437 as polylines within a cell. A point is two letters: the
// column l (left edge), a (left line of a double pair), c (centre), b (right line of a pair), r
// (right edge); the row t (top edge), A (upper line of a pair), C (centre), B (lower line of a
// pair), d (bottom edge). Polylines are separated by "|". Mixed single and double characters are
// left to the font.
struct LineGlyph {
  std::uint8_t Code;
  // Points are separated by spaces, column letter first, then row letter.
  std::string_view Strokes;
};

constexpr std::array<LineGlyph, 22> LineGlyphs{{
    {179, "ct cd"},                                // │
    {196, "lC rC"},                                // ─
    {218, "rC cC cd"},                             // ┌
    {191, "lC cC cd"},                             // ┐
    {192, "ct cC rC"},                             // └
    {217, "ct cC lC"},                             // ┘
    {195, "ct cd|cC rC"},                          // ├
    {180, "ct cd|lC cC"},                          // ┤
    {194, "lC rC|cC cd"},                          // ┬
    {193, "lC rC|ct cC"},                          // ┴
    {197, "ct cd|lC rC"},                          // ┼
    {186, "at ad|bt bd"},                          // ║
    {205, "lA rA|lB rB"},                          // ═
    {201, "rA aA ad|rB bB bd"},                    // ╔
    {187, "lA bA bd|lB aB ad"},                    // ╗
    {200, "at aB rB|bt bA rA"},                    // ╚
    {188, "bt bB lB|at aA lA"},                    // ╝
    {204, "at ad|bt bA rA|bd bB rB"},              // ╠
    {185, "bt bd|at aA lA|ad aB lB"},              // ╣
    {203, "lA rA|lB aB ad|rB bB bd"},              // ╦
    {202, "lB rB|lA aA at|rA bA bt"},              // ╩
    {206, "lA aA at|rA bA bt|lB aB ad|rB bB bd"},  // ╬
}};

// The block characters as a rectangle of the cell, in pixels.
struct BlockGlyph {
  std::uint8_t Code;
  // X and Y are offsets from the cell's top left corner, not positions in the picture.
  int X, Y, Width, Height;
};

// The halves meet without a gap or overlap because both cell dimensions are even.
constexpr std::array<BlockGlyph, 5> BlockGlyphs{{
    {219, 0, 0, CellWidth, CellHeight},                   // █
    {220, 0, CellHeight / 2, CellWidth, CellHeight / 2},  // ▄
    {221, 0, 0, CellWidth / 2, CellHeight},               // ▌
    {222, CellWidth / 2, 0, CellWidth / 2, CellHeight},   // ▐
    {223, 0, 0, CellWidth, CellHeight / 2},               // ▀
}};

// The double pair sits at 2 and 8, three pixels either side of the centre at 5. With strokes 2
// pixels wide they cover 1 to 3 and 7 to 9, which leaves a visible gap between them. The right
// edge is the default, so an unknown letter also lands there.
int XOf(char letter) {
  switch (letter) {
    case 'l':
      return 0;
    case 'a':
      return 2;
    case 'c':
      return CellWidth / 2;
    case 'b':
      return 8;
    default:
      return CellWidth;
  }
}

// The pair at 7 and 13 is three pixels either side of the centre at 10, the same spacing as in
// XOf, so double lines look alike in both directions. Case matters: 'C' is a row here, 'c' a
// column there.
int YOf(char letter) {
  switch (letter) {
    case 't':
      return 0;
    case 'A':
      return 7;
    case 'C':
      return CellHeight / 2;
    case 'B':
      return 13;
    default:
      return CellHeight;
  }
}

// Null means the code isn't a line character; otherwise the pointer is into the constant table and
// stays valid.
const LineGlyph* LineGlyphOf(std::uint8_t code) {
  for (const LineGlyph& glyph : LineGlyphs) {
    if (glyph.Code == code) return &glyph;
  }
  return nullptr;
}

const BlockGlyph* BlockGlyphOf(std::uint8_t code) {
  for (const BlockGlyph& glyph : BlockGlyphs) {
    if (glyph.Code == code) return &glyph;
  }
  return nullptr;
}

std::string ColourText(int colour) {
  const Rgb rgb = PcColour(colour);
  // Room for '#', six hex digits and the terminating null.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.Red, rgb.Green, rgb.Blue);
  return text.data();
}

// The low four bits, 0 to 15: attribute 0x1E gives 14.
int ForegroundOf(const Cell& cell) {
  return cell.Attribute & 15;
}
// Bits 4 to 6, so 0 to 7; the top bit is dropped. Attributes 0x1E and 0x9E both give 1.
int BackgroundOf(const Cell& cell) {
  return (cell.Attribute >> 4) & 7;
}
// Such cells show only their background, so the text pass skips them.
bool IsBlank(const Cell& cell) {
  return cell.Code == 0 || cell.Code == ' ';
}
bool IsDrawn(const Cell& cell) {
  return LineGlyphOf(cell.Code) != nullptr || BlockGlyphOf(cell.Code) != nullptr;
}

// Working byte by byte is sound for UTF-8, as the bytes of a multi-byte character are all 0x80 or
// above and can't match these ASCII cases.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// The views may refer to temporaries such as the result of std::to_string, which live until the
// end of the calling statement. No part may view `out` itself, since appending can move its
// buffer.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) out += part;
}

void AppendRect(std::string& out, int x, int y, int width, int height, int colour) {
  Append(out, {R"(<rect x=")", std::to_string(x), R"(" y=")", std::to_string(y), R"(" width=")",
               std::to_string(width), R"(" height=")", std::to_string(height), R"(" fill=")",
               ColourText(colour), "\"/>\n"});
}

// Each row's runs of one background colour.
void AppendBackgrounds(std::string& out, const Frame& frame) {
  for (int row = 1; row <= Frame::Rows; ++row) {
    int column = 1;
    while (column <= Frame::Columns) {
      const int colour = BackgroundOf(frame.At(row, column));
      // `end` is one past the run, and its bound is tested before the cell is read. A run over
      // columns 3 to 5 ends with 6, giving x 20 and width 30.
      int end = column + 1;
      while (end <= Frame::Columns && BackgroundOf(frame.At(row, end)) == colour) ++end;
      AppendRect(out, (column - 1) * CellWidth, (row - 1) * CellHeight, (end - column) * CellWidth,
                 CellHeight, colour);
      column = end;
    }
  }
}

void AppendBlocks(std::string& out, const Frame& frame) {
  for (int row = 1; row <= Frame::Rows; ++row) {
    for (int column = 1; column <= Frame::Columns; ++column) {
      const Cell& cell = frame.At(row, column);
      if (const BlockGlyph* block = BlockGlyphOf(cell.Code)) {
        // Only the foreground part is drawn; the rest of the cell keeps the background painted
        // earlier.
        AppendRect(out, (column - 1) * CellWidth + block->X, (row - 1) * CellHeight + block->Y,
                   block->Width, block->Height, ForegroundOf(cell));
      }
    }
  }
}

// The polylines of one line character in the cell whose top left corner is (left, top).
void AppendStrokes(std::string& path, const LineGlyph& glyph, int left, int top) {
  bool startOfLine = true;
  // Stopping one short of the end keeps the read of the row letter in bounds, and writing it as i
  // + 1 avoids wrapping below zero on an empty string.
  for (std::size_t i = 0; i + 1 < glyph.Strokes.size(); ++i) {
    const char letter = glyph.Strokes[i];
    if (letter == '|') {
      startOfLine = true;
    } else if (letter != ' ') {
      // M starts a new polyline, L continues it. "rC cC cd" in the top left cell becomes "M10 10L5
      // 10L5 20".
      Append(path, {startOfLine ? "M" : "L", std::to_string(left + XOf(letter)), " ",
                    std::to_string(top + YOf(glyph.Strokes[i + 1]))});
      startOfLine = false;
      // Steps over the row letter, which was consumed with its column letter.
      ++i;
    }
  }
}

// One path per foreground colour holds every line character drawn in it.
void AppendLines(std::string& out, const Frame& frame) {
  for (int colour = 0; colour < 16; ++colour) {
    std::string path;
    for (int row = 1; row <= Frame::Rows; ++row) {
      for (int column = 1; column <= Frame::Columns; ++column) {
        const Cell& cell = frame.At(row, column);
        const LineGlyph* glyph = LineGlyphOf(cell.Code);
        if (glyph != nullptr && ForegroundOf(cell) == colour) {
          AppendStrokes(path, *glyph, (column - 1) * CellWidth, (row - 1) * CellHeight);
        }
      }
    }
    // A colour with no line characters gets no element.
    if (!path.empty()) {
      Append(out, {R"(<path fill="none" stroke-width="2" stroke=")", ColourText(colour), R"(" d=")",
                   path, "\"/>\n"});
    }
  }
}

// Each row's runs of characters of one colour, every character at its own cell.
void AppendText(std::string& out, const Frame& frame) {
  for (int row = 1; row <= Frame::Rows; ++row) {
    int column = 1;
    while (column <= Frame::Columns) {
      const Cell& first = frame.At(row, column);
      if (IsBlank(first) || IsDrawn(first)) {
        ++column;
        continue;
      }
      const int colour = ForegroundOf(first);
      std::string positions;
      std::string characters;
      // Shares `column` with the outer loop. The cell that ends the run isn't consumed, so the
      // outer loop looks at it again; the first cell has already passed these tests, so each run
      // advances by at least one.
      for (; column <= Frame::Columns; ++column) {
        const Cell& cell = frame.At(row, column);
        if (IsBlank(cell) || IsDrawn(cell) || ForegroundOf(cell) != colour) break;
        if (!positions.empty()) positions += ' ';
        // SVG takes a list of x values, one per character, which holds the grid whatever the
        // font's advance width. Characters in columns 1 and 2 give "0 10".
        positions += std::to_string((column - 1) * CellWidth);
        AppendEscaped(characters, testing::Utf8Of(Cp437ToUnicode(cell.Code)));
      }
      Append(out, {R"(<text x=")", positions, R"(" y=")",
                   std::to_string((row - 1) * CellHeight + Baseline), R"(" fill=")",
                   ColourText(colour), "\">", characters, "</text>\n"});
    }
  }
}

// An underline while a line is read, the lower half of the cell in insert mode.
void AppendCursor(std::string& out, const Frame& frame) {
  if (frame.Cursor == CursorShape::Hidden) return;
  // A cursor column beyond the last, such as 81 of 80, is shown on the last cell.
  const int column = frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn;
  const Cell& cell = frame.At(frame.CursorRow, column);
  // As rows count from 1, this is the bottom edge of the cursor's row: 20 for row 1.
  const int bottom = frame.CursorRow * CellHeight;
  if (frame.Cursor == CursorShape::Underline) {
    // Two pixels high, with one pixel left free beneath it.
    AppendRect(out, (column - 1) * CellWidth, bottom - 3, CellWidth, 2, ForegroundOf(cell));
  } else {
    AppendRect(out, (column - 1) * CellWidth, bottom - CellHeight / 2, CellWidth, CellHeight / 2,
               ForegroundOf(cell));
  }
}

}  // namespace

std::string ScreenSvg(const Frame& frame, std::string_view title) {
  const std::string width = std::to_string(Frame::Columns * CellWidth);
  const std::string height = std::to_string(Frame::Rows * CellHeight);
  std::string out;
  Append(out, {R"(<svg xmlns="http://www.w3.org/2000/svg" width=")", width, R"(" height=")", height,
               R"(" viewBox="0 0 )", width, " ", height, "\">\n<title>"});
  // The title comes from the caller, so markup characters in it must be escaped to keep the
  // document well formed.
  AppendEscaped(out, title);
  out += "</title>\n<g shape-rendering=\"crispEdges\">\n";
  AppendBackgrounds(out, frame);
  AppendBlocks(out, frame);
  AppendLines(out, frame);
  AppendCursor(out, frame);
  // Text gets its own group, outside the crispEdges setting meant for the shapes, and comes last
  // so that the cursor doesn't cover the character under it.
  Append(out, {R"(</g>
<g font-family="DejaVu Sans Mono, Consolas, Menlo, monospace" font-size=")",
               std::to_string(FontSize), "\">\n"});
  AppendText(out, frame);
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace zentharo
