#include "terminal/terminal_habits.h"

#include <array>

namespace zentharo {

namespace {

using enum TerminalFamily;
constexpr std::string_view OwnShape = "\x1b[0 q";
constexpr std::string_view SteadyBlock = "\x1b[2 q";
constexpr auto TextColour = InsertCursor::TextColour;
constexpr auto Contrast = InsertCursor::Contrast;

// Family, name, asked, takes OSC 12, tells its cursor colour, takes OSC 112, shape reset, insert
// cursor. rxvt-unicode and st ignore OSC 112; mlterm ignores OSC 12 and GNU screen passes none
// on, so their block keeps the terminal's own cursor colour, under which the character is drawn
// in the cell's background; alacritty answers the colour query with black whatever its cursor's
// colour; rxvt-unicode, like xterm, takes shape 0 for a blinking block; rxvt-unicode, VTE and
// kitty draw the character under a block cursor in a colour of their own (rxvt-unicode in the
// text's colour once a cursor colour is set); the Linux console has no cursor colour or shape
// sequence and would print the queries. The Windows console host and Windows Terminal are not
// asked (their answers need VT input, which a console need not give) and get no cursor colour,
// which neither is known to give back.
constexpr std::array Habits{
    TerminalHabits{Other, "other", true, true, true, true, OwnShape, TextColour},
    TerminalHabits{Xterm, "xterm", true, true, true, true, SteadyBlock, TextColour},
    TerminalHabits{Rxvt, "rxvt-unicode", true, true, true, false, SteadyBlock, Contrast},
    TerminalHabits{St, "st", true, true, true, false, OwnShape, TextColour},
    TerminalHabits{Mlterm, "mlterm", true, false, false, true, SteadyBlock, TextColour},
    TerminalHabits{Vte, "VTE", true, true, true, true, OwnShape, Contrast},
    TerminalHabits{Kitty, "kitty", true, true, true, true, OwnShape, Contrast},
    TerminalHabits{Alacritty, "alacritty", true, true, false, true, OwnShape, TextColour},
    TerminalHabits{Foot, "foot", true, true, true, true, OwnShape, TextColour},
    TerminalHabits{Tmux, "tmux", true, true, true, true, OwnShape, TextColour},
    TerminalHabits{GnuScreen, "GNU screen", true, false, false, true, OwnShape, TextColour},
    TerminalHabits{LinuxConsole, "Linux console", false, false, false, false, OwnShape, TextColour},
    TerminalHabits{Conhost, "Windows console host", false, false, false, false, OwnShape,
                   TextColour},
    TerminalHabits{WindowsTerminal, "Windows Terminal", false, false, false, false, OwnShape,
                   TextColour},
};

// The terminal itself (not a multiplexer): its own variable first, as a TERM may be borrowed.
TerminalFamily OuterFamily(const TerminalClues& clues) {
  const std::string_view term = clues.Term;
  if (clues.KittyWindow || term == "xterm-kitty") return Kitty;
  if (clues.AlacrittyWindow || term.starts_with("alacritty")) return Alacritty;
  if (clues.VteVersion) return Vte;
  if (clues.Mlterm || term.starts_with("mlterm")) return Mlterm;
  if (term.starts_with("rxvt")) return Rxvt;
  if (term == "st" || term.starts_with("st-")) return St;
  if (term == "foot" || term.starts_with("foot-")) return Foot;
  if (term.starts_with("linux")) return LinuxConsole;
  if (clues.XtermVersion) return Xterm;
  return Other;
}

}  // namespace

int CursorColourIn(const TerminalHabits& habits, CursorShape shape, std::uint8_t attribute) {
  constexpr int Bright = 8;
  constexpr int BrightWhite = 15;
  constexpr int Black = 0;
  const int text = attribute & 0x0F;
  if (shape != CursorShape::Block || habits.Insert != InsertCursor::Contrast) return text;
  const int background = (attribute >> 4) & 0x07;
  for (const int colour : {background | Bright, BrightWhite, Black}) {
    if (colour != text && colour != background) return colour;
  }
  return text;  // not reached: three different colours cannot all be the text's or background's
}

const TerminalHabits& HabitsOf(TerminalFamily family) {
  for (const TerminalHabits& habits : Habits) {
    if (habits.Family == family) return habits;
  }
  return Habits.front();
}

TerminalHabits HabitsFor(const TerminalClues& clues) {
  if (clues.Tmux) return HabitsOf(Tmux);
  if (!clues.GnuScreen) return HabitsOf(OuterFamily(clues));
  TerminalHabits screen = HabitsOf(GnuScreen);
  // TERM names screen itself there; the terminal outside is known by its own variables only.
  TerminalClues outside = clues;
  outside.Term = {};
  screen.CursorShapeReset = HabitsOf(OuterFamily(outside)).CursorShapeReset;
  return screen;
}

}  // namespace zentharo
