/*
 * Reads a typed answer by looping over keys: each pass presents the screen, applies one key to
 * editor_ and lets echo_ show the step. ReadLine leaves the finished text in editor_, where
 * ReadAnswer picks it up and asks again if no answer can be extracted. Ctrl+C and the end of input
 * leave by throwing ProgramEnded.
 */
#include "console/answer.h"
#include "console/console.h"
#include "console/program_end.h"

namespace zentharo {

namespace {

constexpr std::string_view RedoMessage = "Redo from start";
constexpr std::string_view BreakMessage = "*Break*";
constexpr std::string_view BreakPrompt = "Hit any key to return to system";

}  // namespace

std::string Console::ReadAnswer(std::string_view prompt) {
  for (;;) {
    screen_.WriteText(prompt);
    ReadLine();
    if (const auto answer = ExtractAnswer(editor_.Text())) return std::string(*answer);
    // ReadLine has already ended the typed line, so this leaves a blank row above the message.
    screen_.LineEnd();
    screen_.Print(RedoMessage);
    screen_.LineEnd();
  }
}

void Console::ReadLine() {
  editor_.Start();
  echo_.Start(screen_, editor_);
  for (;;) {
    terminal_.Present(screen_.Contents());
    const EditStep step = editor_.Apply(terminal_.ReadKey());
    switch (step.Event) {
      case EditEvent::Finished:
        // The next output goes below the whole line, wherever the editing position was.
        echo_.PlaceCursorAtEnd(screen_, editor_);
        screen_.SetCursorShape(CursorShape::Hidden);
        screen_.LineEnd();
        return;
      case EditEvent::Break:
        // Does not return, so control cannot run on into the next case.
        BreakProgram();
      case EditEvent::InputEnded:
        screen_.SetCursorShape(CursorShape::Hidden);
        throw ProgramEnded{ExitInputEnded};
      case EditEvent::Changed:
      case EditEvent::Moved:
      case EditEvent::Nothing:
        echo_.Show(screen_, editor_, step);
        break;
    }
    if (step.Beep) Beep();
  }
}

void Console::BreakProgram() {
  echo_.PlaceCursorAtEnd(screen_, editor_);
  screen_.Print(BreakMessage);
  screen_.LineEnd();
  screen_.Print(BreakPrompt);
  screen_.SetCursorShape(CursorShape::Hidden);
  terminal_.Present(screen_.Contents());
  terminal_.Pause(BreakPause);
  // Keys pressed during the pause must not count as the key that is awaited below.
  terminal_.DiscardTypeAhead();
  terminal_.Present(screen_.Contents());
  terminal_.ReadAnyKey();
  screen_.LineEnd();
  terminal_.Present(screen_.Contents());
  throw ProgramEnded{ExitAfterBreak};
}

}  // namespace zentharo
