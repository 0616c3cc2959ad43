#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "terminal/colours.h"
#include "terminal/terminal_habits.h"

namespace zentharo {

// What the tty platform needs to know of the process's environment, read once at start-up by
// ReadEnvironment (or filled in by a test) and passed in.
struct TtyEnvironment {
  ColourMode Colours = ColourMode::TrueColour;
  bool Utf8 = true;  // the locale's character set is UTF-8
  // Running inside GNU screen, which erases characters in the terminal's default colours rather
  // than the current ones.
  bool GnuScreen = false;
  // The terminal has an alternate screen: the program runs on it, so the user's screen comes
  // back on exit. Without one the screen is cleared to the default colours on exit.
  bool AlternateScreen = true;
  // The terminal's ways with the cursor, from the table of the terminals known.
  TerminalHabits Habits;
  // How long to wait for the rest of a key's bytes after an Esc: ESCDELAY (milliseconds), as
  // curses programs take it, or 100 ms, long enough for a sequence split by a slow remote link.
  std::chrono::milliseconds EscapeDelay{100};
  // Why the terminal cannot be used (TERM unset, or a type that cannot address the cursor);
  // empty when it can.
  std::string Unusable;
};

// Sets the C library's character-type locale from the environment, then reads the rest as
// EnvironmentFrom does from the process's variables.
TtyEnvironment ReadEnvironment();

// The value of an environment variable, or null when it is not set.
using EnvironmentVariables = std::function<const char*(const char*)>;
// The environment from COLORTERM, TERM, STY, ESCDELAY, the variables that name the terminal
// (XTERM_VERSION, VTE_VERSION, KITTY_WINDOW_ID, ALACRITTY_WINDOW_ID, MLTERM, TMUX) and the
// terminal type's terminfo entry
// (looked for in TERMINFO, ~/.terminfo, TERMINFO_DIRS and the system's directories), in a locale
// whose character set is UTF-8 or not. A TERM without an entry is taken to be like xterm.
TtyEnvironment EnvironmentFrom(const EnvironmentVariables& variable, bool utf8);

}  // namespace zentharo
