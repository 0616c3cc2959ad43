#include "timeconstant/time_constant_form.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {

namespace {

using namespace time_constant_form;

constexpr std::string_view RcPanelTitle = "                 RC TIME CONSTANT                 ";
static_assert(RcPanelTitle.size() == 50);

// The capacitance question, with blank parentheses over columns 28 to 43.
constexpr std::string_view CapacitanceQuestion =
    " Capacitance (in            )=                    ";
constexpr std::string_view UnitSelection = " Select <p>icofarads or <u>microfarads.           ";
constexpr std::string_view UnitMessage = " You must type a <p> or an <u>.           ";
constexpr std::string_view UnitRetryPrompt = " Press <ENTER> to try agian.           ";
constexpr std::string_view CapacitanceZeroMessage = " Must be more then 0.                      ";
constexpr std::string_view CapacitanceNegativeMessage =
    " Must be a positive value.                 ";
static_assert(CapacitanceQuestion.size() == 50);
static_assert(UnitSelection.size() == 50);
static_assert(UnitMessage.size() == 42);
static_assert(UnitRetryPrompt.size() == 39);
static_assert(CapacitanceZeroMessage.size() == 43);
static_assert(CapacitanceNegativeMessage.size() == 43);

constexpr int CapacitanceRow = 10;

const CapacitanceUnitStage UnitStage{
    .PanelColumn = PanelColumn,
    .QuestionRow = CapacitanceRow,
    .Question = CapacitanceQuestion,
    .Selection = UnitSelection,
    .UnitFieldColumn = 32,
    .UnitMessage = UnitMessage,
    .UnitRetryPrompt = UnitRetryPrompt,
};

EntryField CapacitanceField(float& capacitance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{CapacitanceRow, CapacitanceQuestion}, {CapacitanceRow + 1, BlankRow}},
      .FieldRow = CapacitanceRow,
      .FieldColumn = 46,
      .FieldWidth = 11,
      .MessageRow = CapacitanceRow,
      .RetryRow = CapacitanceRow + 1,
      .ZeroMessage = CapacitanceZeroMessage,
      .NegativeMessage = CapacitanceNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = capacitance,
  };
}

// Asks the resistance, the capacitance unit and value, and the supply voltage, in that order;
// false as soon as one of them is left for the main menu.
bool AskRcValues(Console& console, TimeConstantValues& values) {
  if (AskValue(console, ResistanceField(values.Resistance)).MenuRequested()) return false;
  if (AskCapacitance(console, UnitStage, CapacitanceField(values.Capacitance)).MenuRequested()) {
    return false;
  }
  return !AskValue(console, SupplyVoltageField(values.SupplyVoltage)).MenuRequested();
}

}  // namespace

void RcTimeConstantEntry(Console& console, TimeConstantValues& values,
                         std::string& entryAbandoned) {
  ShowCalculatorFrame(console, RcPanelTitle, PanelTitleRow, PanelColumn);
  if (!AskRcValues(console, values)) MarkAbandoned(entryAbandoned);
}

}  // namespace zentharo
