#include "support/screen_compare.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "support/pc_colours.h"
#include "support/utf8.h"
#include "terminal/cp437.h"

namespace zentharo::testing {

namespace {

int Nearest256(int colour) {
  static const std::array<int, 16> nearest = [] {
    std::array<int, 16> table{};
    for (int c = 0; c < 16; ++c) table[static_cast<std::size_t>(c)] = NearestXterm(c);
    return table;
  }();
  return nearest[static_cast<std::size_t>(colour)];
}

bool IsDefault(const VTermColor& colour) {
  return (colour.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

std::string Position(int row, int column) {
  return std::to_string(row) + "," + std::to_string(column);
}

std::string GlyphText(char32_t glyph) {
  if (glyph == 0) return "(empty)";
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(glyph));
  std::string text(1, '\'');
  text += Utf8Of(glyph);
  text += "' ";
  text += hex;
  return text;
}

}  // namespace

std::string StyleName(const ScreenStyle& style) {
  if (!style.Utf8) return "ASCII";
  switch (style.Colours) {
    case ColourMode::TrueColour:
      return "24-bit";
    case ColourMode::Palette256:
      return "256-colour";
    case ColourMode::Ansi16:
      break;
  }
  return "16-colour";
}

bool ShowsColour(const VTermColor& shown, int colour, ColourMode mode) {
  if (IsDefault(shown)) return false;
  switch (mode) {
    case ColourMode::TrueColour: {
      const Colour wanted = PcRgb(colour);
      return VTERM_COLOR_IS_RGB(&shown) && shown.rgb.red == wanted.Red &&
             shown.rgb.green == wanted.Green && shown.rgb.blue == wanted.Blue;
    }
    case ColourMode::Palette256:
      return VTERM_COLOR_IS_INDEXED(&shown) && shown.indexed.idx == Nearest256(colour);
    case ColourMode::Ansi16: {
      const int ansi = AnsiOfPc(colour & 7) + (colour >= 8 ? 8 : 0);
      return VTERM_COLOR_IS_INDEXED(&shown) && shown.indexed.idx == ansi;
    }
  }
  return false;
}

std::string DescribeColour(const VTermColor& colour) {
  if (IsDefault(colour)) return "default";
  if (VTERM_COLOR_IS_INDEXED(&colour)) return "index " + std::to_string(colour.indexed.idx);
  return "rgb(" + std::to_string(colour.rgb.red) + "," + std::to_string(colour.rgb.green) + "," +
         std::to_string(colour.rgb.blue) + ")";
}

char32_t ExpectedGlyph(std::uint8_t code, bool utf8) {
  if (code == 0) return U' ';
  return utf8 ? Cp437ToUnicode(code) : static_cast<char32_t>(Cp437ToAscii(code));
}

namespace {

// Counts a difference; the first six go into the report.
void NoteDifference(Comparison& result, const std::string& what) {
  result.Same = false;
  if (++result.Differences <= 6) result.Report += "\n    " + what;
}

// A cell beyond the console must be blank, in the default background.
void CompareBeyondConsole(const EmulatedTerminal::CellView& shown, int row, int column,
                          Comparison& result) {
  if ((shown.Glyph != 0 && shown.Glyph != U' ') || !IsDefault(shown.Background)) {
    NoteDifference(result, "at " + Position(row, column) +
                               " beyond the console: " + GlyphText(shown.Glyph) + " on " +
                               DescribeColour(shown.Background) + ", expected a blank");
  }
}

// A console cell shows the frame's glyph in the style, its colours and blink, and nothing more.
void CompareConsoleCell(const EmulatedTerminal::CellView& shown, const Cell& wanted,
                        ScreenStyle style, int row, int column, Comparison& result) {
  const char32_t glyph = ExpectedGlyph(wanted.Code, style.Utf8);
  const bool blank = glyph == U' ';
  const bool glyphOk =
      (shown.Glyph == glyph || (blank && shown.Glyph == 0)) && !shown.Combined && shown.Width == 1;
  const int foreground = wanted.Attribute & 0x0F;
  const int background = (wanted.Attribute >> 4) & 0x07;
  const bool blink = (wanted.Attribute & 0x80) != 0;
  const bool coloursOk = ShowsColour(shown.Foreground, foreground, style.Colours) &&
                         ShowsColour(shown.Background, background, style.Colours) &&
                         shown.Blink == blink && !shown.OtherAttributes;
  if (glyphOk && coloursOk) return;
  NoteDifference(result, "at " + Position(row, column) + ": " + GlyphText(shown.Glyph) + " " +
                             DescribeColour(shown.Foreground) + " on " +
                             DescribeColour(shown.Background) + (shown.Blink ? " blinking" : "") +
                             (shown.OtherAttributes ? " with bold, underline or reverse" : "") +
                             ", expected " + GlyphText(glyph) + " colour " +
                             std::to_string(foreground) + " on " + std::to_string(background) +
                             (blink ? " blinking" : ""));
}

// Where the console stands in the window, worked out here from the window's size: centred in a
// larger window (an odd row or column left over goes below and to the right); in a window of 24
// rows, the rows above `folded` where they are and those below it one row up.
struct Layout {
  int Top = 0;
  int Left = 0;
  int Folded = 0;
  // The window's row of a console row; 0 for the folded one.
  int RowOf(int row) const {
    if (row == Folded) return 0;
    return Top + (Folded != 0 && row > Folded ? row - 1 : row);
  }
};

// The cursor is hidden where the frame hides it; otherwise visible where the frame has it (a
// column past the end of a row shows at the last one), in the frame's shape.
void CompareCursor(const EmulatedTerminal& terminal, const Frame& frame, const Layout& layout,
                   Comparison& result) {
  if (frame.Cursor == CursorShape::Hidden) {
    if (terminal.CursorVisible()) NoteDifference(result, "the cursor is visible, expected hidden");
    return;
  }
  const int row = layout.RowOf(frame.CursorRow);
  const int column =
      layout.Left + (frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn);
  const int shape = frame.Cursor == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                       : VTERM_PROP_CURSORSHAPE_UNDERLINE;
  if (!terminal.CursorVisible()) NoteDifference(result, "the cursor is hidden, expected visible");
  if (terminal.CursorRow() != row || terminal.CursorColumn() != column) {
    NoteDifference(result, "the cursor is at " +
                               Position(terminal.CursorRow(), terminal.CursorColumn()) +
                               ", expected " + Position(row, column));
  }
  if (terminal.CursorShape() != shape) {
    NoteDifference(result, "the cursor shape is " + std::to_string(terminal.CursorShape()) +
                               ", expected " + std::to_string(shape));
  }
}

// `quick`: only whether they are the same, given up at the first difference.
Comparison CompareLaidOut(const EmulatedTerminal& terminal, const Frame& frame, ScreenStyle style,
                          CursorCheck cursor, const Layout& layout, bool quick = false) {
  Comparison result;
  std::vector<int> consoleRow(static_cast<std::size_t>(terminal.Rows()) + 1, 0);
  for (int row = 1; row <= Frame::Rows; ++row) {
    if (const int shown = layout.RowOf(row); shown != 0)
      consoleRow[static_cast<std::size_t>(shown)] = row;
  }
  for (int row = 1; row <= terminal.Rows() && !(quick && !result.Same); ++row) {
    const int console = consoleRow[static_cast<std::size_t>(row)];
    for (int column = 1; column <= terminal.Columns(); ++column) {
      const auto shown = terminal.At(row, column);
      ++result.Cells;
      const int consoleColumn = column - layout.Left;
      if (console == 0 || consoleColumn < 1 || consoleColumn > Frame::Columns) {
        CompareBeyondConsole(shown, row, column, result);
      } else {
        CompareConsoleCell(shown, frame.At(console, consoleColumn), style, row, column, result);
      }
    }
  }
  if (cursor == CursorCheck::Compare) CompareCursor(terminal, frame, layout, result);
  return result;
}

// Only blanks on one background, and not the cursor's row (hidden or not).
bool ShowsNothing(const Frame& frame, int row) {
  if (row == frame.CursorRow) return false;
  for (int column = 1; column <= Frame::Columns; ++column) {
    const Cell& cell = frame.At(row, column);
    if ((cell.Code != ' ' && cell.Code != 0) ||
        (cell.Attribute & 0x70) != (frame.At(row, 1).Attribute & 0x70)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Comparison CompareScreen(const EmulatedTerminal& terminal, const Frame& frame, ScreenStyle style,
                         CursorCheck cursor) {
  if (terminal.Rows() < Frame::Rows - 1 || terminal.Columns() < Frame::Columns) {
    Comparison result;
    NoteDifference(result, "the terminal is smaller than the console");
    return result;
  }
  Layout layout;
  layout.Left = (terminal.Columns() - Frame::Columns) / 2;
  if (terminal.Rows() >= Frame::Rows) {
    layout.Top = (terminal.Rows() - Frame::Rows) / 2;
    return CompareLaidOut(terminal, frame, style, cursor, layout);
  }
  // A row short: the row folded away must be one that shows nothing, where there is one; the
  // comparison is with the fold that shows every other row exactly.
  bool anyBlank = false;
  for (int row = 1; row <= Frame::Rows; ++row) anyBlank = anyBlank || ShowsNothing(frame, row);
  Comparison best;
  best.Differences = -1;
  for (int folded = Frame::Rows; folded >= 1; --folded) {
    if (anyBlank && !ShowsNothing(frame, folded)) continue;
    layout.Folded = folded;
    if (CompareLaidOut(terminal, frame, style, cursor, layout, true).Same) {
      return CompareLaidOut(terminal, frame, style, cursor, layout);
    }
  }
  // No fold shows it: the report is of the fold with the fewest differences.
  for (int folded = Frame::Rows; folded >= 1; --folded) {
    if (anyBlank && !ShowsNothing(frame, folded)) continue;
    layout.Folded = folded;
    Comparison result = CompareLaidOut(terminal, frame, style, cursor, layout);
    if (best.Differences < 0 || result.Differences < best.Differences) {
      best = std::move(result);
      best.Report = "\n    with row " + std::to_string(folded) + " folded:" + best.Report;
    }
  }
  return best;
}

}  // namespace zentharo::testing
