#pragma once

#include "terminal/colours.h"

namespace zentharo {

// What the tty platform needs to know of the process's environment, read once at start-up by
// ReadEnvironment (or filled in by a test) and passed in.
struct TtyEnvironment {
  ColourMode Colours = ColourMode::TrueColour;
  bool Utf8 = true;  // the locale's character set is UTF-8
  // Running inside GNU screen, which erases characters in the terminal's default colours rather
  // than the current ones.
  bool GnuScreen = false;
};

// Sets the C library's character-type locale from the environment, then reads COLORTERM, TERM
// and STY.
TtyEnvironment ReadEnvironment();

}  // namespace zentharo
