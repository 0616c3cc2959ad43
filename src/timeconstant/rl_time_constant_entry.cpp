#include "timeconstant/time_constant_form.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {

namespace {

using namespace time_constant_form;

constexpr std::string_view RlPanelTitle = "                 L\\R TIME CONSTANT                ";
static_assert(RlPanelTitle.size() == 50);

constexpr std::string_view InductanceQuestion =
    " Inductance (in henerys)=                         ";
constexpr std::string_view InductanceZeroMessage = " Must be more then 0.                   ";
constexpr std::string_view InductanceNegativeMessage = " Must be a positive value.               ";
static_assert(InductanceQuestion.size() == 50);
static_assert(InductanceZeroMessage.size() == 40);
static_assert(InductanceNegativeMessage.size() == 41);

EntryField InductanceField(float& inductance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{10, InductanceQuestion}, {11, BlankRow}},
      .FieldRow = 10,
      .FieldColumn = 41,
      .FieldWidth = 11,
      .MessageRow = 10,
      .RetryRow = 11,
      .ZeroMessage = InductanceZeroMessage,
      .NegativeMessage = InductanceNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = inductance,
  };
}

// Asks the resistance, the inductance and the supply voltage, in that order; false as soon as one
// of them is left for the main menu.
bool AskRlValues(Console& console, TimeConstantValues& values) {
  return !AskValue(console, ResistanceField(values.Resistance)).MenuRequested() &&
         !AskValue(console, InductanceField(values.Inductance)).MenuRequested() &&
         !AskValue(console, SupplyVoltageField(values.SupplyVoltage)).MenuRequested();
}

}  // namespace

void RlTimeConstantEntry(Console& console, TimeConstantValues& values,
                         std::string& entryAbandoned) {
  ShowCalculatorFrame(console, RlPanelTitle, PanelTitleRow, PanelColumn);
  if (!AskRlValues(console, values)) MarkAbandoned(entryAbandoned);
}

}  // namespace zentharo
