/*
 * Describes the RC form as constant data and runs it. The Values table ties each field to the
 * member of TimeConstantValues it fills, in the order resistance, capacitance, supply voltage, and
 * AskForm works through that description. The capacitance alone carries a further stage, in which
 * the unit is chosen.
 */
#include "entry/form.h"
#include "timeconstant/time_constant_form.h"
#include "timeconstant/time_constant_screens.h"

namespace zentharo {

namespace {

using namespace time_constant_form;

constexpr std::string_view RcPanelTitle = "                 RC TIME CONSTANT                 ";
static_assert(RcPanelTitle.size() == 50);

// The capacitance question, with blank parentheses over columns 31 to 42 where the unit is typed
// and the unit word is shown.
constexpr std::string_view CapacitanceQuestion =
    " Capacitance (in            )=                    ";
constexpr int CapacitanceRow = 10;

// The question starts in panel column 15 and its blank parentheses in column 31, so the unit is
// typed at column 32, one blank in. Question and selection are both 50 wide, so either one fully
// covers the other on the same row.
constexpr CapacitanceUnitStage UnitStage{
    .PanelColumn = PanelColumn,
    .QuestionRow = CapacitanceRow,
    .Question = CapacitanceQuestion,
    .Selection = " Select <p>icofarads or <u>microfarads.           ",
    .UnitFieldColumn = 32,
    .UnitMessage = " You must type a <p> or an <u>.           ",
    .UnitRetryPrompt = " Press <ENTER> to try agian.           ",
};
static_assert(UnitStage.Question.size() == 50 && UnitStage.Selection.size() == 50);
static_assert(UnitStage.UnitMessage.size() == 42 && UnitStage.UnitRetryPrompt.size() == 39);

constexpr EntryField CapacitanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{CapacitanceRow, CapacitanceQuestion}, {CapacitanceRow + 1, BlankRow}},
    .FieldRow = CapacitanceRow,
    .FieldColumn = 46,
    .FieldWidth = 11,
    .ZeroMessage = " Must be more then 0.                      ",
    .NegativeMessage = " Must be a positive value.                 ",
    .RetryPrompt = RetryPrompt,
};
// Counted from column 15, 43 characters reach column 57, just past the field's last column (46 +
// 11 - 1 = 56).
static_assert(CapacitanceField.ZeroMessage->size() == 43);
static_assert(CapacitanceField.NegativeMessage.size() == 43);

constexpr FormValue<TimeConstantValues> Values[] = {
    {&ResistanceField, &TimeConstantValues::Resistance},
    {&CapacitanceField, &TimeConstantValues::Capacitance, &UnitStage},
    {&SupplyVoltageField, &TimeConstantValues::SupplyVoltage},
};
constexpr Form<TimeConstantValues> RcForm{RcPanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RcTimeConstantEntry(Console& console, TimeConstantValues& values,
                         std::string& entryAbandoned) {
  // The mark is written only when AskForm returns false and is not cleared here, so entryAbandoned
  // must come in without it; a mark left from before would make the computation and the table
  // return at once.
  if (!AskForm(console, RcForm, values)) MarkAbandoned(entryAbandoned);
}

}  // namespace zentharo
