#include "terminal/vt_renderer.h"

#include <algorithm>
#include <optional>

#include "terminal/cp437.h"
#include "terminal/utf8.h"

namespace zentharo {

namespace {

constexpr int CellCount = Frame::Rows * Frame::Columns;
// Writing again this many cells or fewer can be shorter than a cursor move over them.
constexpr int MaxRewrite = 8;
// Fewer blanks than this are always written, never erased.
constexpr int MinErase = 4;

int RowOf(int index) {
  return index / Frame::Columns + 1;
}
int ColumnOf(int index) {
  return index % Frame::Columns + 1;
}
int IndexOf(int row, int column) {
  return (row - 1) * Frame::Columns + (column - 1);
}

// A cell's place on the screen, 1-based.
struct Position {
  int Row = 1;
  int Column = 1;
};

// Where the cursor has to go after the cells before `from`: the next cell that has to change,
// else the visible cursor; nowhere when nothing is left to draw.
template <typename Changed>
std::optional<Position> NextStop(const Frame& wanted, int from, const Changed& changed) {
  int next = from;
  while (next < CellCount && !changed(next)) ++next;
  if (next < CellCount) return Position{RowOf(next), ColumnOf(next)};
  if (wanted.Cursor == CursorShape::Hidden) return std::nullopt;
  return Position{std::clamp(wanted.CursorRow, 1, Frame::Rows),
                  std::clamp(wanted.CursorColumn, 1, Frame::Columns)};
}

}  // namespace

VtRenderer::VtRenderer(RenderOptions options) : options_(options) {
  for (int code = 0; code < 256; ++code) {
    Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
    const auto byte = static_cast<std::uint8_t>(code);
    if (!options_.Utf8) {
      glyph.Bytes[0] = Cp437ToAscii(byte);
      glyph.Length = 1;
      continue;
    }
    EncodeUtf8(Cp437ToUnicode(byte), [&glyph](std::uint8_t value) {
      glyph.Bytes[glyph.Length++] = static_cast<char>(value);
    });
  }
}

void VtRenderer::Invalidate() {
  valid_ = false;
}

void VtRenderer::Place(const Placement& placement) {
  if (placement == placement_) return;
  placement_ = placement;
  valid_ = false;
}

int VtRenderer::WindowRow(int row) const {
  // The rows below the fold one row up; the folded row itself (where only a cursor could go)
  // where the row after it shows, or for row 25 the row before it, so it is always in the window.
  const int folded = placement_.Folded;
  const bool up = folded != 0 && (row > folded || (row == folded && row == Frame::Rows));
  return placement_.Top + (up ? row - 1 : row);
}

int VtRenderer::ColumnAfter(int column) const {
  // Past the console's last column only where the window goes on to the right of it.
  return std::min(column + 1, placement_.RightEdge ? Frame::Columns : Frame::Columns + 1);
}

bool VtRenderer::Folded(int index) const {
  return placement_.Folded != 0 && RowOf(index) == placement_.Folded;
}

std::size_t VtRenderer::MoveLength(int fromRow, int fromColumn, int row, int column) const {
  return vt::MoveLength(true, WindowRow(fromRow), placement_.Left + fromColumn, WindowRow(row),
                        placement_.Left + column);
}

void VtRenderer::SetPen(const vt::Pen& pen, std::string& out) {
  vt::AppendPenChange(pen_, pen, options_.Colours, out);
  pen_ = pen;
}

void VtRenderer::WriteCell(const Frame& wanted, int index, std::string& out) {
  const Cell& cell = wanted.Cells[static_cast<std::size_t>(index)];
  SetPen(vt::PenOf(cell.Attribute), out);
  const Glyph& glyph = glyphs_[cell.Code];
  out.append(glyph.Bytes.data(), glyph.Length);
  shown_[static_cast<std::size_t>(index)] = cell;
  // Autowrap is off: a write into the last column leaves the cursor there.
  row_ = RowOf(index);
  column_ = ColumnAfter(ColumnOf(index));
}

void VtRenderer::MoveTo(const Frame& wanted, int row, int column, std::string& out) {
  if (cursorKnown_ && row_ == row && column_ == column) return;
  if (cursorKnown_ && row_ == row && column_ < column && column - column_ <= MaxRewrite) {
    // The cells in between already show what is wanted; writing them again moves the cursor too.
    const vt::Pen target = vt::PenOf(wanted.At(row, column).Attribute);
    vt::Pen pen = pen_;
    std::size_t rewrite = 0;
    for (int c = column_; c < column; ++c) {
      const Cell& cell = wanted.At(row, c);
      const vt::Pen cellPen = vt::PenOf(cell.Attribute);
      rewrite += vt::PenChangeLength(pen, cellPen, options_.Colours) + glyphs_[cell.Code].Length;
      pen = cellPen;
    }
    rewrite += vt::PenChangeLength(pen, target, options_.Colours);
    const std::size_t move = MoveLength(row_, column_, row, column) +
                             vt::PenChangeLength(pen_, target, options_.Colours);
    if (rewrite <= move) {
      for (int c = column_; c < column; ++c) WriteCell(wanted, IndexOf(row, c), out);
      return;
    }
  }
  vt::AppendMove(cursorKnown_, WindowRow(row_), placement_.Left + column_, WindowRow(row),
                 placement_.Left + column, out);
  cursorKnown_ = true;
  row_ = row;
  column_ = column;
}

int VtRenderer::EraseRun(const Frame& wanted, int index, bool everything, std::string& out) {
  if (!options_.EraseCharacters || index < noEraseBefore_) return 0;
  const auto changed = [&](int at) {
    return !Folded(at) && (everything || shown_[static_cast<std::size_t>(at)] !=
                                             wanted.Cells[static_cast<std::size_t>(at)]);
  };
  const Cell& first = wanted.Cells[static_cast<std::size_t>(index)];
  // Erased cells do not blink, so only steady blanks are erased.
  if (!first.Blank() || (first.Attribute & 0x80) != 0) return 0;
  const Position start{RowOf(index), ColumnOf(index)};
  // The run of blanks in these colours, up to its last cell that has to change.
  int last = index;
  for (int at = index + 1; at < IndexOf(start.Row, Frame::Columns) + 1; ++at) {
    const Cell& cell = wanted.Cells[static_cast<std::size_t>(at)];
    if (!cell.Blank() || cell.Attribute != first.Attribute) break;
    if (changed(at)) last = at;
  }
  const int count = last - index + 1;
  if (count >= MinErase) {
    // What it costs to get from the run to the next place to draw, after writing the blanks
    // (the cursor after the run) or after erasing them (the cursor stays at the run's start).
    const std::optional<Position> next = NextStop(wanted, last + 1, changed);
    const auto moveFrom = [&](int fromColumn) {
      return next ? MoveLength(start.Row, fromColumn, next->Row, next->Column) : 0;
    };
    const int afterWrite = ColumnAfter(ColumnOf(last));
    const std::size_t write = static_cast<std::size_t>(count) + moveFrom(afterWrite);
    const std::size_t erase = vt::EraseLength(count) + moveFrom(start.Column);
    if (erase < write) {
      SetPen(vt::PenOf(first.Attribute), out);
      vt::AppendErase(count, out);
      for (int at = index; at <= last; ++at) {
        shown_[static_cast<std::size_t>(at)] = wanted.Cells[static_cast<std::size_t>(at)];
      }
      return count;
    }
  }
  noEraseBefore_ = last + 1;
  return 0;
}

void VtRenderer::Render(const Frame& wanted, std::string& out) {
  const bool everything = !valid_;
  if (everything) {
    out += vt::ResetAndClear;
    pen_ = vt::Pen{};
    cursorKnown_ = false;
    visibility_ = Visibility::Unknown;
    shape_ = CursorShape::Hidden;
    valid_ = true;
  }
  noEraseBefore_ = 0;
  const bool visible = wanted.Cursor != CursorShape::Hidden;
  if (!visible && visibility_ != Visibility::Hidden) {
    out += vt::HideCursor;
    visibility_ = Visibility::Hidden;
  }

  for (int index = 0; index < CellCount;) {
    if (Folded(index) || (!everything && shown_[static_cast<std::size_t>(index)] ==
                                             wanted.Cells[static_cast<std::size_t>(index)])) {
      ++index;
      continue;
    }
    MoveTo(wanted, RowOf(index), ColumnOf(index), out);
    if (const int erased = EraseRun(wanted, index, everything, out); erased > 0) {
      index += erased;
      continue;
    }
    WriteCell(wanted, index, out);
    ++index;
  }

  if (!visible) return;
  const int row = std::clamp(wanted.CursorRow, 1, Frame::Rows);
  const int column = std::clamp(wanted.CursorColumn, 1, Frame::Columns + 1);
  const int shownColumn = std::min(column, Frame::Columns);
  MoveTo(wanted, row, shownColumn, out);
  // A typed character is echoed in the colours of what was written just before the cursor (the
  // prompt, or the character typed before): have them set already, so the echo is one glyph.
  SetPen(vt::PenOf(wanted.At(row, column > 1 ? column - 1 : 1).Attribute), out);
  if (shape_ != wanted.Cursor) {
    out += wanted.Cursor == CursorShape::Block ? vt::BlockCursor : vt::UnderlineCursor;
    shape_ = wanted.Cursor;
  }
  if (visibility_ != Visibility::Shown) {
    out += vt::ShowCursor;
    visibility_ = Visibility::Shown;
  }
}

}  // namespace zentharo
