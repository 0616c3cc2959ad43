#include "support/screen_compare.h"

#include <array>
#include <cstdint>
#include <cstdio>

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

// The cursor is hidden where the frame hides it; otherwise visible where the frame has it (a
// column past the end of a row shows at the last one), in the frame's shape.
void CompareCursor(const EmulatedTerminal& terminal, const Frame& frame, Comparison& result) {
  if (frame.Cursor == CursorShape::Hidden) {
    if (terminal.CursorVisible()) NoteDifference(result, "the cursor is visible, expected hidden");
    return;
  }
  const int row = frame.CursorRow;
  const int column = frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn;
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

}  // namespace

Comparison CompareScreen(const EmulatedTerminal& terminal, const Frame& frame, ScreenStyle style,
                         CursorCheck cursor) {
  Comparison result;
  if (terminal.Rows() < Frame::Rows || terminal.Columns() < Frame::Columns) {
    NoteDifference(result, "the terminal is smaller than the console");
    return result;
  }
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int column = 1; column <= terminal.Columns(); ++column) {
      const auto shown = terminal.At(row, column);
      ++result.Cells;
      if (row > Frame::Rows || column > Frame::Columns) {
        CompareBeyondConsole(shown, row, column, result);
      } else {
        CompareConsoleCell(shown, frame.At(row, column), style, row, column, result);
      }
    }
  }
  if (cursor == CursorCheck::Compare) CompareCursor(terminal, frame, result);
  return result;
}

}  // namespace zentharo::testing
