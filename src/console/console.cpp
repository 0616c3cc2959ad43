/*
 * Draws into the screen model and hands it to the terminal only when a bell sounds or the program
 * ends.
 */
#include "console/console.h"

#include "numbers/number_format.h"
#include "console/program_end.h"

namespace zentharo {

void Console::PrintLine(std::string_view text) {
  screen_.Print(text);
  screen_.LineEnd();
}

void Console::PrintLineAt(int row, int column, std::string_view text) {
  MoveCursor(row, column);
  PrintLine(text);
}

void Console::PrintResultLine(int row, int column, std::string_view label, float value,
                              std::string_view unit) {
  MoveCursor(row, column);
  PrintText(label);
  // PrintNumber's trailing blank separates the value from the unit.
  PrintNumber(value);
  PrintLine(unit);
}

void Console::PrintNumber(float value) {
  std::string printed = FormatNumber(value);
  printed += ' ';
  screen_.Print(printed);
}

void Console::Beep() {
  ++bells_;
  // Presented first, so the bell sounds with the current screen showing.
  terminal_.Present(screen_.Contents());
  terminal_.Bell();
}

// The terminal is shown the last screen before the program unwinds: what it drew stays.
void Console::EndProgram() {
  terminal_.Present(screen_.Contents());
  // Throwing unwinds the callers, so their destructors run once it is caught.
  throw ProgramEnded{ExitAfterQuit};
}

}  // namespace zentharo
