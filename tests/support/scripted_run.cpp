/*
 * Runs the program to its end on scripted keys and gathers the screens, bells and exit status for
 * a test to examine. RunWithTyping and Keys both produce the key list that RunWithKeys takes; the
 * remaining helpers read text and attributes out of the recorded frames.
 */
#include "support/scripted_run.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/console.h"
#include "console/program_end.h"
#include "key_script.h"
#include "shell/run_program.h"
#include "support/answer_starts.h"
#include "terminal/scripted_terminal.h"

namespace zentharo::testing {

ProgramRun RunWithKeys(const std::vector<Key>& keys) {
  ScriptedTerminal terminal({keys});
  ProgramRun run;
  Prompts prompts;
  RecordPrompts(terminal, prompts);
  Console console(terminal);
  try {
    RunProgram(console);
  } catch (const ProgramEnded& ended) {
    run.Status = ended.Status;
  }
  run.Final = console.Display().Contents();
  run.Prompts = std::move(prompts.Shown);
  run.BellsBefore = std::move(prompts.BellsBefore);
  run.Bells = terminal.Bells();
  return run;
}

std::vector<Key> Keys(std::string_view script) {
  std::string error;
  const auto parsed = ParseKeyScript(script, error);
  // A failed EXPECT_TRUE does not leave the function, so the result is tested again below and the
  // keys stay empty.
  EXPECT_TRUE(parsed) << error;
  std::vector<Key> keys;
  if (parsed) {
    for (const auto& burst : parsed->Bursts) keys.insert(keys.end(), burst.begin(), burst.end());
  }
  return keys;
}

ProgramRun RunWithTyping(std::string_view typed) {
  return RunWithKeys(TypedKeys(typed));
}

std::string TextAt(const Frame& frame, int row, int column, int length) {
  std::string text;
  // Stops at the row's end: 5 cells from column 78 give 3 characters.
  for (int c = column; c < column + length && c <= Frame::Columns; ++c) {
    text += static_cast<char>(frame.At(row, c).Code);
  }
  return text;
}

std::string RowText(const Frame& frame, int row) {
  return TextAt(frame, row, 1, Frame::Columns);
}

std::uint8_t Colours(int foreground, int background) {
  // Foregrounds 16 to 31 are colours 0 to 15 blinking: 30 on 1 gives 0x9E.
  return static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15) |
                                   (foreground >= 16 ? 0x80 : 0));
}

bool AllAttribute(const Frame& frame, int row, int column, int length, std::uint8_t attribute) {
  // The cells must lie within the row, as nothing stops at column 80 here.
  for (int c = column; c < column + length; ++c) {
    if (frame.At(row, c).Attribute != attribute) return false;
  }
  return true;
}

std::string Padded(std::string_view text, int width) {
  std::string padded(text.substr(0, static_cast<std::size_t>(width)));
  padded.resize(static_cast<std::size_t>(width), ' ');
  return padded;
}

}  // namespace zentharo::testing
