#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_editor.h"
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
  // Where one cell of the echoed line stands. Row 25 never scrolls; a cell in rows 1 to 24 keeps
  // its row plus the scroll count at the time it was written, so it follows the text up the screen.
  struct EchoCell {
    int Column = 1;  // 81 only for the start of a line typed after a prompt that filled its row
    bool Bottom = false;
    long Line = 0;
  };

  // Reads one line into editor_, echoing it, up to and including ENTER's line end.
  void ReadLine();
  [[noreturn]] void BreakProgram();
  void EchoFrom(int index);
  void EchoCharacter(int index, std::uint8_t code);
  void PlaceCursorAt(int position);
  void ShowEditingCursor();
  EchoCell CellAt(int row, int column) const;
  EchoCell CellAfter(int index) const;
  int RowOf(const EchoCell& cell) const;

  Terminal& terminal_;
  Screen screen_;
  long bells_ = 0;

  // The line being read and where its characters stand on the screen. Fixed in size, so a
  // keystroke never allocates.
  LineEditor editor_;
  std::array<EchoCell, LineEditor::MaxLength> echo_{};
  EchoCell echoStart_{};
  int echoLaidOut_ = 0;  // cells whose place is known: the longest the text has been
  int echoShown_ = 0;    // characters of the text the screen shows now
};

}  // namespace zentharo
