/*
 * Describes the RL form as constant data and runs it through AskForm, like the RC form but with an
 * inductance in second place and no unit stage. If AskForm returns false, the entry is marked as
 * abandoned, which the computation and the table check before they do anything.
 */
#include "entry/form.h"
#include "timeconstant/time_constant_form.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {

namespace {

using namespace time_constant_form;

constexpr std::string_view RlPanelTitle = "                 L\\R TIME CONSTANT                ";
// The doubled backslash in the literal is one character, so the title is 50 wide although its
// source text looks one longer.
static_assert(RlPanelTitle.size() == 50);

constexpr EntryField InductanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{10, " Inductance (in henerys)=                         "}, {11, BlankRow}},
    .FieldRow = 10,
    .FieldColumn = 41,
    .FieldWidth = 11,
    .ZeroMessage = " Must be more then 0.                   ",
    .NegativeMessage = " Must be a positive value.               ",
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(InductanceField, BlankRow.size()));
static_assert(InductanceField.ZeroMessage->size() == 40);
// From column 15, 41 characters reach column 55, beyond the field's last column, 51.
static_assert(InductanceField.NegativeMessage.size() == 41);

constexpr FormValue<TimeConstantValues> Values[] = {
    {&ResistanceField, &TimeConstantValues::Resistance},
    {&InductanceField, &TimeConstantValues::Inductance},
    {&SupplyVoltageField, &TimeConstantValues::SupplyVoltage},
};
constexpr Form<TimeConstantValues> RlForm{RlPanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RlTimeConstantEntry(Console& console, TimeConstantValues& values,
                         std::string& entryAbandoned) {
  if (!AskForm(console, RlForm, values)) MarkAbandoned(entryAbandoned);
}

}  // namespace zentharo
