#pragma once

#include <string>

#include "support/emulated_terminal.h"
#include "terminal/colours.h"
#include "terminal/frame.h"

namespace zentharo::testing {

// How the terminal is set up: the colours it is sent and whether it shows UTF-8.
struct ScreenStyle {
  ColourMode Colours = ColourMode::TrueColour;
  bool Utf8 = true;
};

// A short name of the style for reports: "24-bit", "256-colour", "16-colour", "ASCII".
std::string StyleName(const ScreenStyle& style);

// What the terminal should hold in a cell that shows PC colour `colour`: the exact palette in
// 24-bit mode, the nearest xterm cube or grey entry in 256-colour mode, the ANSI colour (bright
// ones for foregrounds 8 to 15) in 16-colour mode. Worked out here from the xterm palette, apart
// from the program's own tables.
bool ShowsColour(const VTermColor& shown, int colour, ColourMode mode);
std::string DescribeColour(const VTermColor& colour);

struct Comparison {
  bool Same = true;
  long Cells = 0;  // cells compared
  int Differences = 0;
  std::string Report;  // the first differences
};

enum class CursorCheck { Compare, Ignore };

// The emulator's screen against the console's frame: every cell of the 80x25 console (glyph,
// colours, blink, and no bold, underline or reverse), blank cells in default colours beyond it, and
// the cursor (visible where the frame has it, with the frame's shape; hidden when the frame hides
// it). In a larger window the console is centred; in a window of 24 rows one row is folded away,
// which must be a row that shows nothing where the frame has one.
Comparison CompareScreen(const EmulatedTerminal& terminal, const Frame& frame, ScreenStyle style,
                         CursorCheck cursor = CursorCheck::Compare);

// The glyph the terminal should show for a code page 437 code in the style.
char32_t ExpectedGlyph(std::uint8_t code, bool utf8);

}  // namespace zentharo::testing
