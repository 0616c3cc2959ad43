/*
 * Shows the title screen once, then repeats menu, conversion and dispatch on one shared set of
 * values. The loop has no exit of its own: selection 7 leaves it through the exception that
 * EndProgram throws.
 */
#include "shell/run_program.h"

#include "numbers/text_to_number.h"
#include "instantaneous/instantaneous_screens.h"
#include "shell/main_menu.h"
#include "shell/shared_variables.h"
#include "shell/title_screen.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {

namespace {

// Runs what a selection asks for; the first equal value decides, compared exactly.
void Dispatch(Console& console, SharedVariables& shared) {
  auto& values = shared.TimeConstant;
  const double choice = shared.MenuValue;
  if (choice == 1) {
    // The steps run one after another with no check here; an entry given up with M is known to the
    // later two only through EntryAbandoned.
    RcTimeConstantEntry(console, values, shared.EntryAbandoned);
    ComputeRcTable(console, values, shared.EntryAbandoned);
    ShowRcTable(console, values, shared.EntryAbandoned);
  } else if (choice == 2) {
    RlTimeConstantEntry(console, values, shared.EntryAbandoned);
    ComputeRlTable(console, values, shared.EntryAbandoned);
    ShowRlTable(console, values, shared.EntryAbandoned);
  } else if (choice == 3) {
    RcVoltageForTime(console);
  } else if (choice == 4) {
    RlVoltageForTime(console);
  } else if (choice == 5) {
    RlTimeForVoltage(console);
  } else if (choice == 6) {
    RcTimeForVoltage(console);
  } else if (choice == 7) {
    console.ClearScreen();
    console.EndProgram();
  } else {
    ShowSelectionError(console);
  }
}

}  // namespace

void RunProgram(Console& console) {
  console.ClearScreen();
  ShowTitleScreen(console);
  SharedVariables shared;
  for (;;) {
    // Clears EntryAbandoned and the old values, so one pass cannot affect the next.
    ResetAllVariables(shared);
    ShowMainMenu(console, shared.MenuChoice);
    shared.MenuValue = TextToNumber(shared.MenuChoice);
    Dispatch(console, shared);
  }
}

}  // namespace zentharo
