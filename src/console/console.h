#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminal/terminal.h"

namespace zentharo {

// The console operations every screen uses. All drawing goes to the screen model; the terminal is
// shown the model before every wait for a key and before every bell.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  const Screen& Model() const { return screen_; }

  void ClearScreen() { screen_.Clear(); }
  void SetColour(int foreground, int background) { screen_.SetColour(foreground, background); }
  void MoveCursor(int row, int column) { screen_.MoveCursor(row, column); }
  void PrintText(std::string_view text) { screen_.Print(text); }
  void PrintLine(std::string_view text);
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
  std::string ReadLine();
  [[noreturn]] void BreakProgram();

  Terminal& terminal_;
  Screen screen_;
  long bells_ = 0;
};

}  // namespace zentharo
