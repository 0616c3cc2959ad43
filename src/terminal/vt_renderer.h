#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "terminal/colours.h"
#include "terminal/frame.h"
#include "terminal/placement.h"
#include "terminal/vt_sequences.h"

namespace zentharo {

struct RenderOptions {
  ColourMode Colours = ColourMode::TrueColour;
  bool Utf8 = true;
  // Paint runs of blanks with ECH ("erase characters"), which erases in the current background.
  // Off for a terminal that erases in its default background instead.
  bool EraseCharacters = true;
};

// Turns frames into the VT/xterm bytes that bring a terminal from what it shows to what it should
// show. It remembers what it last sent (cells, cursor position, colours, cursor visibility and
// shape), so each call sends only the difference. Pure: it never touches a file descriptor.
// The terminal must have autowrap off: writing into its last column leaves the cursor there.
class VtRenderer {
 public:
  explicit VtRenderer(RenderOptions options);

  // Where the console stands in the window; a new place paints everything at the next Render.
  void Place(const Placement& placement);
  // Appends to `out` the bytes that make the terminal show `wanted` (but its folded row).
  void Render(const Frame& wanted, std::string& out);
  // What the terminal shows is unknown (first paint, resize, resume): the next Render clears the
  // terminal and paints every cell.
  void Invalidate();

 private:
  struct Glyph {
    std::array<char, 4> Bytes{};
    std::uint8_t Length = 0;
  };
  enum class Visibility : std::uint8_t { Unknown, Hidden, Shown };

  // Brings the cursor to (row, column) of `wanted`: by a move, or by writing again the cells in
  // between when that is shorter. Rows and columns are the console's; the moves sent are to
  // where the placement shows them.
  void MoveTo(const Frame& wanted, int row, int column, std::string& out);
  std::size_t MoveLength(int fromRow, int fromColumn, int row, int column) const;
  int WindowRow(int row) const;
  // The column a write into `column` leaves the cursor in.
  int ColumnAfter(int column) const;
  bool Folded(int index) const;
  void SetPen(const vt::Pen& pen, std::string& out);
  void WriteCell(const Frame& wanted, int index, std::string& out);
  // Paints the blanks from `index` with ECH when that is shorter than writing them; returns how
  // many cells it painted (0 when it did not).
  int EraseRun(const Frame& wanted, int index, bool everything, std::string& out);

  RenderOptions options_;
  Placement placement_;
  std::array<Glyph, 256> glyphs_{};
  std::array<Cell, Frame::CellCount> shown_{};
  bool valid_ = false;
  bool cursorKnown_ = false;
  int row_ = 1;
  int column_ = 1;
  vt::Pen pen_{};
  Visibility visibility_ = Visibility::Unknown;
  CursorShape shape_ = CursorShape::Hidden;  // the shape last set; Hidden when unknown
  int noEraseBefore_ = 0;                    // cells before this index are not tried for ECH again
};

}  // namespace zentharo
