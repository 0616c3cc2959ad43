#include "terminal/terminal_habits.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zentharo {
namespace {

std::uint8_t Attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// The cursor takes the colour of the text it stands in, as a PC's does; the insert-mode block of a
// terminal that would draw the character under it in that same colour takes one that differs from
// both the text and the background, so the character stays readable and the block seen.
TEST(TerminalHabits, TheInsertBlockIsColouredToKeepTheCharacterReadable) {
  const TerminalHabits& xterm = HabitsOf(TerminalFamily::Xterm);
  const TerminalHabits& kitty = HabitsOf(TerminalFamily::Kitty);
  struct Case {
    int Foreground;
    int Background;
    int Contrast;  // the insert block's colour where the terminal needs a contrasting one
  };
  const Case cases[] = {
      {15, 1, 9},  // bright white on blue: light blue
      {14, 1, 9},  // yellow on blue
      {0, 7, 15},  // black on light grey: bright white
      {9, 1, 15},  // light blue on blue: bright white, as light blue is the text's
      {15, 7, 0},  // bright white on light grey: black, as light grey is the background's
      {7, 0, 8},   // light grey on black: dark grey
  };
  for (const Case& c : cases) {
    const std::uint8_t attribute = Attribute(c.Foreground, c.Background);
    EXPECT_EQ(CursorColourIn(kitty, CursorShape::Block, attribute), c.Contrast) << c.Foreground;
    EXPECT_EQ(CursorColourIn(kitty, CursorShape::Underline, attribute), c.Foreground);
    EXPECT_EQ(CursorColourIn(xterm, CursorShape::Block, attribute), c.Foreground);
    // the blink bit is no colour
    EXPECT_EQ(CursorColourIn(kitty, CursorShape::Block, attribute | 0x80), c.Contrast);
  }
}

TEST(TerminalHabits, EveryFamilyHasItsRow) {
  for (int family = 0; family <= static_cast<int>(TerminalFamily::WindowsTerminal); ++family) {
    EXPECT_EQ(static_cast<int>(HabitsOf(static_cast<TerminalFamily>(family)).Family), family);
  }
}

// The Windows consoles are never asked (a console need not give VT input, so the answers might
// not come back as bytes), get no cursor colour, and get their own cursor shape back with
// DECSCUSR 0, the user's default in both.
TEST(TerminalHabits, TheWindowsConsolesAreNotAskedAndKeepTheirCursorColour) {
  struct Case {
    TerminalFamily Family;
    std::string_view Name;
  };
  for (const Case& c : {Case{TerminalFamily::Conhost, "Windows console host"},
                        Case{TerminalFamily::WindowsTerminal, "Windows Terminal"}}) {
    const TerminalHabits& habits = HabitsOf(c.Family);
    EXPECT_EQ(habits.Name, c.Name);
    EXPECT_FALSE(habits.Asked) << c.Name;
    EXPECT_FALSE(habits.CursorColour) << c.Name;
    EXPECT_FALSE(habits.ResetsCursorColour) << c.Name;
    EXPECT_EQ(habits.CursorShapeReset, "\x1b[0 q") << c.Name;
    EXPECT_EQ(CursorColourIn(habits, CursorShape::Block, Attribute(15, 1)), 15) << c.Name;
  }
}

}  // namespace
}  // namespace zentharo
