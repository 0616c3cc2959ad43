#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/line_echo.h"
#include "console/line_editor.h"
#include "console/palette.h"
#include "console/screen.h"
#include "terminal/terminal.h"

namespace zentharo {

// The console operations every screen uses. All drawing goes to the screen model; the terminal is
// shown the model before every wait for a key and before every bell.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  const Screen& Display() const { return screen_; }

  void ClearScreen() { screen_.Clear(); }
  void SetColour(int foreground, int background) { screen_.SetColour(foreground, background); }
  void SetColour(ColourPair colours) { SetColour(colours.Foreground, colours.Background); }
  void MoveCursor(int row, int column) { screen_.MoveCursor(row, column); }
  void PrintText(std::string_view text) { screen_.Print(text); }
  void PrintLine(std::string_view text);
  // MoveCursor, then PrintLine: how the screens place their texts.
  void PrintLineAt(int row, int column, std::string_view text);
  // A result line: the label (if any) and the printed number stay on the line, the unit word
  // ends it.
  void PrintResultLine(int row, int column, std::string_view label, float value,
                       std::string_view unit);
  // The printed form of the number and one blank, fitted on the row as one text.
  void PrintNumber(float value);
  // One answer typed at the keyboard after the prompt, by the console's line-input rule.
  std::string ReadAnswer(std::string_view prompt);
  void Beep();
  [[noreturn]] void EndProgram();

  long BellCount() const { return bells_; }

  // How long the break path pauses before it discards type-ahead.
  static constexpr std::chrono::milliseconds BreakPause{250};

 private:
  // Reads one line into editor_, echoing it, up to and including ENTER's line end.
  void ReadLine();
  // The break key: "*Break*" after the whole text, a pause, type-ahead thrown away, one key
  // awaited; ends the program.
  [[noreturn]] void BreakProgram();

  Terminal& terminal_;
  Screen screen_;
  long bells_ = 0;

  // The line being read and its echo, both fixed in size, so a keystroke never allocates.
  LineEditor editor_;
  LineEcho echo_;
};

}  // namespace zentharo
