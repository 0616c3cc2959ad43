#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/frame.h"
#include "terminal/key.h"

namespace zentharo::testing {

// The outcome of running the whole program on a scripted terminal.
struct ProgramRun {
  int Status = -1;  // the exit status the program ended with
  Frame Final{};    // the screen model when it ended
  // The screen as shown when each answer began to be read: Prompts[0] is the title screen's wait,
  // Prompts[n] the screen after the n-th ENTER (or after the break key).
  std::vector<Frame> Prompts;
  // Bells heard before each entry of Prompts was shown, and in all.
  std::vector<long> BellsBefore;
  long Bells = 0;
};

// Runs the program on the keys typed as text ("\r" is ENTER), then the keys given.
ProgramRun RunWithTyping(std::string_view typed);
ProgramRun RunWithKeys(const std::vector<Key>& keys);

// The keys of a key script, all in one burst; a script that does not parse fails the test.
std::vector<Key> Keys(std::string_view script);

// The code page 437 bytes of `length` cells from (row, column).
std::string TextAt(const Frame& frame, int row, int column, int length);
// A whole row of 80 characters.
std::string RowText(const Frame& frame, int row);
// The attribute byte of a colour pair: foreground on background.
std::uint8_t Colours(int foreground, int background);
// True when `length` cells from (row, column) all have the attribute.
bool AllAttribute(const Frame& frame, int row, int column, int length, std::uint8_t attribute);

// The text padded with blanks (or cut) to `width`.
std::string Padded(std::string_view text, int width);

}  // namespace zentharo::testing
