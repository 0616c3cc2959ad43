#pragma once

#include <cstdint>
#include <string_view>

#include "terminal/frame.h"

namespace zentharo {

// The terminals whose ways with the cursor the program knows.
enum class TerminalFamily : std::uint8_t {
  Other,  // any other: taken to be like xterm where it matters
  Xterm,
  Rxvt,  // rxvt-unicode
  St,
  Mlterm,
  Vte,  // GNOME Terminal, xfce4-terminal, Tilix...
  Kitty,
  Alacritty,
  Foot,
  Tmux,
  GnuScreen,
  LinuxConsole,
  Conhost,          // the Windows console host
  WindowsTerminal,
};

// How the insert-mode cursor is coloured. The PC draws a lower half block in the text's colour;
// terminals have only a whole block, so the colour must leave the character under it readable.
enum class InsertCursor : std::uint8_t {
  // A block in the text's colour, as the PC's: the terminal draws the character under a block
  // cursor in the cell's background colour.
  TextColour,
  // A block in the field's background colour made bright: the terminal draws the character under
  // a block cursor in its own colour, which the text's colour would hide.
  Contrast,
};

// What the program must know of a terminal's ways with the cursor. Every terminal-specific rule
// of the cursor lives in the one table of HabitsOf.
struct TerminalHabits {
  TerminalFamily Family = TerminalFamily::Other;
  std::string_view Name = "other";
  // The terminal is asked at start for its cursor colour and style (so both can be given back
  // exactly); one that would show the queries as text is not.
  bool Asked = true;
  // It takes a cursor colour (OSC 12).
  bool CursorColour = true;
  // Its answer to the cursor colour query is the colour its cursor has; one whose answer is not
  // is not asked for it.
  bool TellsCursorColour = true;
  // It gives back its own cursor colour at OSC 112. One that does not is given no colour at all
  // unless it answered what its own colour is.
  bool ResetsCursorColour = true;
  // What gives it back its own cursor shape when it did not answer what that shape is: shape 0 is
  // "the user's own" for most terminals, where xterm and mlterm take it for a blinking block and
  // are given their default, the steady block.
  std::string_view CursorShapeReset = "\x1b[0 q";
  InsertCursor Insert = InsertCursor::TextColour;
};

// The PC colour the cursor is given in a cell of this attribute: the text's colour, or for the
// insert-mode block where the terminal's habits ask for it, the first of the cell's background
// made bright, bright white and black that is neither the text's colour nor the background's.
int CursorColourIn(const TerminalHabits& habits, CursorShape shape, std::uint8_t attribute);

// The row of the table for a family.
const TerminalHabits& HabitsOf(TerminalFamily family);

// What the environment says of the terminal: TERM and the variables terminals set for their
// children (XTERM_VERSION, VTE_VERSION, KITTY_WINDOW_ID, ALACRITTY_WINDOW_ID, MLTERM) and those of
// the multiplexers (TMUX, STY).
struct TerminalClues {
  std::string_view Term;
  bool XtermVersion = false;
  bool VteVersion = false;
  bool KittyWindow = false;
  bool AlacrittyWindow = false;
  bool Mlterm = false;
  bool Tmux = false;
  bool GnuScreen = false;
};

// The habits of the terminal the clues point to. Inside tmux they are tmux's, which handles the
// cursor itself; inside GNU screen they are screen's, with the shape reset of the terminal it runs
// in, since screen passes the shape through.
TerminalHabits HabitsFor(const TerminalClues& clues);

}  // namespace zentharo
