#include "terminal/vt_renderer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "terminal/cp437.h"

namespace zentharo {

namespace {

constexpr int CellCount = Frame::Rows * Frame::Columns;
// Writing again this many cells or fewer can be shorter than a cursor move over them.
constexpr int MaxRewrite = 8;
// Fewer blanks than this are always written, never erased.
constexpr int MinErase = 4;

constexpr std::string_view ResetAndClear = "\x1b[0m\x1b[2J";
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view UnderlineCursor = "\x1b[3 q";
constexpr std::string_view BlockCursor = "\x1b[1 q";

int RowOf(int index) {
  return index / Frame::Columns + 1;
}
int ColumnOf(int index) {
  return index % Frame::Columns + 1;
}
int IndexOf(int row, int column) {
  return (row - 1) * Frame::Columns + (column - 1);
}

bool IsBlank(std::uint8_t code) {
  return code == ' ' || code == 0;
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

std::size_t DigitCount(int number) {
  std::size_t digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

void AppendNumber(int number, std::string& out) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) out += digits[--count];
}

// CSI with one number that is left out when it is 1: "\e[nA" and the like.
void AppendCount(int count, char final, std::string& out) {
  out += "\x1b[";
  if (count != 1) AppendNumber(count, out);
  out += final;
}

// CSI with one number always written.
void AppendWithNumber(int number, char final, std::string& out) {
  out += "\x1b[";
  AppendNumber(number, out);
  out += final;
}

void AppendCursorPosition(int row, int column, std::string& out) {
  out += "\x1b[";
  if (row != 1 || column != 1) AppendNumber(row, out);
  if (column != 1) {
    out += ';';
    AppendNumber(column, out);
  }
  out += 'H';
}

// The shortest move along one row.
void AppendHorizontal(int from, int to, std::string& out) {
  if (from == to) return;
  if (to == 1) {
    out += '\r';
    return;
  }
  std::string relative;
  if (to > from) {
    AppendCount(to - from, 'C', relative);
  } else if (from - to <= 3) {
    relative.assign(static_cast<std::size_t>(from - to), '\b');
  } else {
    AppendCount(from - to, 'D', relative);
  }
  std::string absolute;
  AppendWithNumber(to, 'G', absolute);
  out += relative.size() <= absolute.size() ? relative : absolute;
}

void KeepShorter(std::string& best, const std::string& candidate) {
  if (candidate.size() < best.size()) best = candidate;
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
    const char32_t c = Cp437ToUnicode(byte);
    const auto put = [&glyph](std::uint32_t value) {
      glyph.Bytes[glyph.Length++] = static_cast<char>(static_cast<std::uint8_t>(value));
    };
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
}

void VtRenderer::Invalidate() {
  valid_ = false;
}

VtRenderer::Pen VtRenderer::PenOf(std::uint8_t attribute) {
  return Pen{attribute & 0x0F, (attribute >> 4) & 0x07, (attribute & 0x80) != 0};
}

void VtRenderer::AppendColour(bool foreground, int colour, std::string& out) const {
  switch (options_.Colours) {
    case ColourMode::TrueColour: {
      const Rgb rgb = PcColour(colour);
      out += foreground ? "38;2;" : "48;2;";
      AppendNumber(rgb.Red, out);
      out += ';';
      AppendNumber(rgb.Green, out);
      out += ';';
      AppendNumber(rgb.Blue, out);
      break;
    }
    case ColourMode::Palette256:
      out += foreground ? "38;5;" : "48;5;";
      AppendNumber(Palette256Of(colour), out);
      break;
    case ColourMode::Ansi16:
      AppendNumber((foreground ? (colour >= 8 ? 90 : 30) : 40) + AnsiColourOf(colour), out);
      break;
  }
}

void VtRenderer::AppendPenChange(const Pen& from, const Pen& to, std::string& out) const {
  if (from == to) return;
  out += "\x1b[";
  bool first = true;
  const auto separate = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (from.Blink != to.Blink) {
    separate();
    out += to.Blink ? "5" : "25";
  }
  if (from.Foreground != to.Foreground) {
    separate();
    AppendColour(true, to.Foreground, out);
  }
  if (from.Background != to.Background) {
    separate();
    AppendColour(false, to.Background, out);
  }
  out += 'm';
}

std::size_t VtRenderer::PenChangeLength(const Pen& from, const Pen& to) const {
  if (from == to) return 0;
  const auto colourLength = [this](int colour) -> std::size_t {
    switch (options_.Colours) {
      case ColourMode::TrueColour: {
        const Rgb rgb = PcColour(colour);
        return 7 + DigitCount(rgb.Red) + DigitCount(rgb.Green) + DigitCount(rgb.Blue);
      }
      case ColourMode::Palette256:
        return 5 + DigitCount(Palette256Of(colour));
      case ColourMode::Ansi16:
        break;
    }
    return 2;
  };
  std::size_t length = 2;  // ESC [
  std::size_t parameters = 0;
  if (from.Blink != to.Blink) {
    length += to.Blink ? 1 : 2;
    ++parameters;
  }
  if (from.Foreground != to.Foreground) {
    length += colourLength(to.Foreground);
    ++parameters;
  }
  if (from.Background != to.Background) {
    length += colourLength(to.Background);
    ++parameters;
  }
  return length + (parameters - 1) + 1;  // separators and the final m
}

void VtRenderer::AppendMove(bool known, int fromRow, int fromColumn, int row, int column,
                            std::string& out) {
  std::string best;
  AppendCursorPosition(row, column, best);
  if (known) {
    if (fromRow == row && fromColumn == column) return;
    std::string candidate;
    if (fromRow != row) {
      std::string relative;
      if (row > fromRow) {
        AppendCount(row - fromRow, 'B', relative);
      } else {
        AppendCount(fromRow - row, 'A', relative);
      }
      std::string absolute;
      AppendWithNumber(row, 'd', absolute);
      candidate = relative.size() <= absolute.size() ? relative : absolute;
    }
    AppendHorizontal(fromColumn, column, candidate);
    KeepShorter(best, candidate);
    if (row == fromRow + 1) {
      // CR LF: to column 1 of the next row (never used on the last row, so it cannot scroll).
      candidate = "\r\n";
      AppendHorizontal(1, column, candidate);
      KeepShorter(best, candidate);
    }
  }
  out += best;
}

std::size_t VtRenderer::MoveLength(bool known, int fromRow, int fromColumn, int row, int column) {
  std::string move;
  AppendMove(known, fromRow, fromColumn, row, column, move);
  return move.size();
}

void VtRenderer::SetPen(const Pen& pen, std::string& out) {
  AppendPenChange(pen_, pen, out);
  pen_ = pen;
}

void VtRenderer::WriteCell(const Frame& wanted, int index, std::string& out) {
  const Cell& cell = wanted.Cells[static_cast<std::size_t>(index)];
  SetPen(PenOf(cell.Attribute), out);
  const Glyph& glyph = glyphs_[cell.Code];
  out.append(glyph.Bytes.data(), glyph.Length);
  shown_[static_cast<std::size_t>(index)] = cell;
  // Autowrap is off: a write into the last column leaves the cursor there.
  row_ = RowOf(index);
  column_ = std::min(ColumnOf(index) + 1, Frame::Columns);
}

void VtRenderer::MoveTo(const Frame& wanted, int row, int column, std::string& out) {
  if (cursorKnown_ && row_ == row && column_ == column) return;
  if (cursorKnown_ && row_ == row && column_ < column && column - column_ <= MaxRewrite) {
    // The cells in between already show what is wanted; writing them again moves the cursor too.
    const Pen target = PenOf(wanted.At(row, column).Attribute);
    Pen pen = pen_;
    std::size_t rewrite = 0;
    for (int c = column_; c < column; ++c) {
      const Cell& cell = wanted.At(row, c);
      rewrite += PenChangeLength(pen, PenOf(cell.Attribute)) + glyphs_[cell.Code].Length;
      pen = PenOf(cell.Attribute);
    }
    rewrite += PenChangeLength(pen, target);
    const std::size_t move =
        MoveLength(true, row_, column_, row, column) + PenChangeLength(pen_, target);
    if (rewrite <= move) {
      for (int c = column_; c < column; ++c) WriteCell(wanted, IndexOf(row, c), out);
      return;
    }
  }
  AppendMove(cursorKnown_, row_, column_, row, column, out);
  cursorKnown_ = true;
  row_ = row;
  column_ = column;
}

int VtRenderer::EraseRun(const Frame& wanted, int index, bool everything, std::string& out) {
  if (!options_.EraseCharacters || index < noEraseBefore_) return 0;
  const auto changed = [&](int at) {
    return everything ||
           shown_[static_cast<std::size_t>(at)] != wanted.Cells[static_cast<std::size_t>(at)];
  };
  const Cell& first = wanted.Cells[static_cast<std::size_t>(index)];
  // Erased cells do not blink, so only steady blanks are erased.
  if (!IsBlank(first.Code) || (first.Attribute & 0x80) != 0) return 0;
  const Position start{RowOf(index), ColumnOf(index)};
  // The run of blanks in these colours, up to its last cell that has to change.
  int last = index;
  for (int at = index + 1; at < IndexOf(start.Row, Frame::Columns) + 1; ++at) {
    const Cell& cell = wanted.Cells[static_cast<std::size_t>(at)];
    if (!IsBlank(cell.Code) || cell.Attribute != first.Attribute) break;
    if (changed(at)) last = at;
  }
  const int count = last - index + 1;
  if (count >= MinErase) {
    // What it costs to get from the run to the next place to draw, after writing the blanks
    // (the cursor after the run) or after erasing them (the cursor stays at the run's start).
    const std::optional<Position> next = NextStop(wanted, last + 1, changed);
    const auto moveFrom = [&](int fromColumn) {
      return next ? MoveLength(true, start.Row, fromColumn, next->Row, next->Column) : 0;
    };
    const int afterWrite = std::min(ColumnOf(last) + 1, Frame::Columns);
    const std::size_t write = static_cast<std::size_t>(count) + moveFrom(afterWrite);
    const std::size_t erase = 3 + DigitCount(count) + moveFrom(start.Column);
    if (erase < write) {
      SetPen(PenOf(first.Attribute), out);
      AppendWithNumber(count, 'X', out);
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
    out += ResetAndClear;
    pen_ = Pen{};
    cursorKnown_ = false;
    visibility_ = Visibility::Unknown;
    shape_ = CursorShape::Hidden;
    valid_ = true;
  }
  noEraseBefore_ = 0;
  const bool visible = wanted.Cursor != CursorShape::Hidden;
  if (!visible && visibility_ != Visibility::Hidden) {
    out += HideCursor;
    visibility_ = Visibility::Hidden;
  }

  for (int index = 0; index < CellCount;) {
    if (!everything &&
        shown_[static_cast<std::size_t>(index)] == wanted.Cells[static_cast<std::size_t>(index)]) {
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
  SetPen(PenOf(wanted.At(row, column > 1 ? column - 1 : 1).Attribute), out);
  if (shape_ != wanted.Cursor) {
    out += wanted.Cursor == CursorShape::Block ? BlockCursor : UnderlineCursor;
    shape_ = wanted.Cursor;
  }
  if (visibility_ != Visibility::Shown) {
    out += ShowCursor;
    visibility_ = Visibility::Shown;
  }
}

}  // namespace zentharo
