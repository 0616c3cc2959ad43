/*
 * Builds the descriptions of the questions that the instantaneous screens ask, without reading or
 * printing anything itself. Each function fills an entry field with the panel rows to print, the
 * place and width of the input, the refusal texts and the caller's variable that is to receive the
 * value. The fixed rows stack downwards from 5 to 14 without overlapping, so the fields of one
 * screen share a panel. Texts are padded with blanks to set widths, because a text printed over an
 * earlier one has to cover it. The capacitance alone has a unit stage, which uses the same row and
 * question text as its value.
 */
#include "instantaneous/instantaneous_fields.h"

namespace zentharo::instantaneous {

namespace {

// Short enough to leave most of the row alone: for the first three values it goes on the blank row
// under the question, where there is no typed input to cover.
constexpr std::string_view RetryPrompt = " Press <ENTER> to try agian.";
static_assert(RetryPrompt.size() == 28);

// The two questions asked first, with their messages.
constexpr std::string_view SupplyVoltageQuestion = " Supply voltage (in volts)=                ";
// With the panel at column 18, the visible text ends at column 39, and the field at 41 leaves one
// blank after the equals sign. Rewording a question means moving its field column too.
constexpr std::string_view ResistanceQuestion = " Resistance (in ohms)=                     ";
// These take the place of a question on its own row, so they must reach past the input. From
// column 18, 34 characters end at column 51, while the supply voltage and resistance fields both
// end at column 50.
constexpr std::string_view FirstZeroMessage = " Must be more then 0.             ";
constexpr std::string_view FirstNegativeMessage = " Must be a positive value.         ";
static_assert(SupplyVoltageQuestion.size() == 43);
static_assert(ResistanceQuestion.size() == 43);
static_assert(FirstZeroMessage.size() == 34);
static_assert(FirstNegativeMessage.size() == 35);

// Questions stand two rows apart so that the row between is free for the retry prompt.
constexpr int SupplyVoltageRow = 6;
constexpr int ResistanceRow = 8;

// The capacitance question: after "(in" the parentheses hold blanks over columns 34 to 45, where
// the unit is typed and the unit word is shown.
constexpr std::string_view CapacitanceQuestion = " Capacitance (in            )=             ";
constexpr std::string_view UnitSelection = " Select <p>icofarads or <u>microfarads.    ";
constexpr std::string_view UnitMessage = " You must type a <p> or an <u>.    ";
constexpr std::string_view UnitRetryPrompt = " Press <ENTER> to try agian.          ";
// Longer than the first messages because the fields on this row reach further right: the
// capacitance field runs from column 49 for 11 columns, to 59, exactly where 42 characters from
// column 18 end.
constexpr std::string_view CapacitanceZeroMessage = " Must be more then 0.                     ";
constexpr std::string_view CapacitanceNegativeMessage =
    " Must be a positive value.                ";
static_assert(CapacitanceQuestion.size() == 43);
static_assert(UnitSelection.size() == 43);
static_assert(UnitMessage.size() == 35);
static_assert(UnitRetryPrompt.size() == 38);
static_assert(CapacitanceZeroMessage.size() == 42);
static_assert(CapacitanceNegativeMessage.size() == 42);

// The inductance and the capacitance are asked on the same row, each on its own screen.
constexpr int ThirdValueRow = 10;

constexpr std::string_view InductanceQuestion = " Inductance (in henry's)=                  ";
constexpr std::string_view InductanceZeroMessage = " Must be more then 0.                     ";
constexpr std::string_view InductanceNegativeMessage =
    " Must be a positive value.                 ";
static_assert(InductanceQuestion.size() == 43);
static_assert(InductanceZeroMessage.size() == 42);
static_assert(InductanceNegativeMessage.size() == 43);

// The last value is asked in two rows: the message covers the first, the retry prompt the second
// with its field.
constexpr int LastQuestionRow = 12;
// The answer is typed at the end of the second question row, so here the retry prompt falls on the
// input instead of on a blank row.
constexpr int LastFieldRow = 13;
constexpr std::string_view LastZeroMessage = " Must be more then 0.                      ";
constexpr std::string_view LastNegativeMessage = " Must be a positive value.                 ";
// Padded to 41 characters to end at column 58, the last column of the time field (52, width 7).
// The shorter common prompt would end at column 45 and leave the rejected input visible.
constexpr std::string_view LastRetryPrompt = " Press <ENTER> to try agian.             ";
static_assert(LastZeroMessage.size() == 43);
static_assert(LastNegativeMessage.size() == 43);
static_assert(LastRetryPrompt.size() == 41);

constexpr std::string_view TimeQuestionFirst = " The time during charge you want to know   ";
constexpr std::string_view TimeQuestionSecond = " voltage and current(in seconds)=          ";
static_assert(TimeQuestionFirst.size() == 43);
static_assert(TimeQuestionSecond.size() == 43);

constexpr std::string_view VoltageQuestionFirst = " At what instantanious voltage do you want ";
constexpr std::string_view VoltageQuestionSecond = " to know the time (in volts)=              ";
constexpr std::string_view MoreThanSupplyMessage = " Can't be more then supply voltage.        ";
static_assert(VoltageQuestionFirst.size() == 43);
static_assert(VoltageQuestionSecond.size() == 43);
static_assert(MoreThanSupplyMessage.size() == 43);

// The unit field at column 35 lies inside the blanks of the question's parentheses, one column
// after the text "(in" and its following blank begin at 34. Changing the wording before the
// parentheses shifts this column and the value's column 49 alike.
const CapacitanceUnitStage UnitStage{
    .PanelColumn = PanelColumn,
    .QuestionRow = ThirdValueRow,
    .Question = CapacitanceQuestion,
    .Selection = UnitSelection,
    .UnitFieldColumn = 35,
    .UnitMessage = UnitMessage,
    .UnitRetryPrompt = UnitRetryPrompt,
};

}  // namespace

// The asked rows include the message row and the retry row, so printing them again also clears
// what a refusal left there. The other fields keep to the same rule.
EntryField SupplyVoltageField(float& supplyVoltage) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{SupplyVoltageRow - 1, BlankRow},
                  {SupplyVoltageRow, SupplyVoltageQuestion},
                  {SupplyVoltageRow + 1, BlankRow}},
      .FieldRow = SupplyVoltageRow,
      .FieldColumn = 46,
      .FieldWidth = 5,
      .MessageRow = SupplyVoltageRow,
      .RetryRow = SupplyVoltageRow + 1,
      .ZeroMessage = FirstZeroMessage,
      .NegativeMessage = FirstNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = supplyVoltage,
  };
}

// Starts at row 8, since row 7 already belongs to the supply voltage as its blank retry row.
EntryField ResistanceField(float& resistance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{ResistanceRow, ResistanceQuestion}, {ResistanceRow + 1, BlankRow}},
      .FieldRow = ResistanceRow,
      .FieldColumn = 41,
      .FieldWidth = 10,
      .MessageRow = ResistanceRow,
      .RetryRow = ResistanceRow + 1,
      .ZeroMessage = FirstZeroMessage,
      .NegativeMessage = FirstNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = resistance,
  };
}

// Hands out a reference to the one constant stage of this file, which lasts as long as the
// program, so callers may keep its address.
const CapacitanceUnitStage& CapacitanceUnitQuestion() {
  return UnitStage;
}

// Prints the full question again, parentheses included, on the row that the unit stage used.
EntryField CapacitanceField(float& capacitance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{ThirdValueRow, CapacitanceQuestion}, {ThirdValueRow + 1, BlankRow}},
      .FieldRow = ThirdValueRow,
      .FieldColumn = 49,
      .FieldWidth = 11,
      .MessageRow = ThirdValueRow,
      .RetryRow = ThirdValueRow + 1,
      .ZeroMessage = CapacitanceZeroMessage,
      .NegativeMessage = CapacitanceNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = capacitance,
  };
}

// Shares rows 10 and 11 with the capacitance, so a screen can ask only one of the two.
EntryField InductanceField(float& inductance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{ThirdValueRow, InductanceQuestion}, {ThirdValueRow + 1, BlankRow}},
      .FieldRow = ThirdValueRow,
      .FieldColumn = 44,
      .FieldWidth = 14,
      .MessageRow = ThirdValueRow,
      .RetryRow = ThirdValueRow + 1,
      .ZeroMessage = InductanceZeroMessage,
      .NegativeMessage = InductanceNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = inductance,
  };
}

// Row 14 is blanked as well, although message and retry prompt stay on rows 12 and 13.
EntryField TimeField(float& time) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{LastQuestionRow, TimeQuestionFirst},
                  {LastFieldRow, TimeQuestionSecond},
                  {LastFieldRow + 1, BlankRow}},
      .FieldRow = LastFieldRow,
      .FieldColumn = 52,
      .FieldWidth = 7,
      .MessageRow = LastQuestionRow,
      .RetryRow = LastFieldRow,
      .ZeroMessage = LastZeroMessage,
      .NegativeMessage = LastNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = LastRetryPrompt,
      .Destination = time,
  };
}

// The test returns true to refuse. It captures the supply voltage by reference and reads it when
// it runs, not when the field is built, so that variable must outlive the field and hold its
// accepted value by then. With a supply of 12, an entry of 12.5 is refused and 12 passes this
// test.
EntryField ResistorVoltageField(float& resistorVoltage, const float& supplyVoltage,
                                int fieldColumn) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{LastQuestionRow, VoltageQuestionFirst},
                  {LastFieldRow, VoltageQuestionSecond},
                  {LastFieldRow + 1, BlankRow}},
      .FieldRow = LastFieldRow,
      .FieldColumn = fieldColumn,
      .FieldWidth = 9,
      .MessageRow = LastQuestionRow,
      .RetryRow = LastFieldRow,
      .ZeroMessage = LastZeroMessage,
      .NegativeMessage = LastNegativeMessage,
      .FurtherTests = {FurtherTest{
          [&supplyVoltage](float stored) { return stored > supplyVoltage; },
          MoreThanSupplyMessage}},
      .RetryPrompt = LastRetryPrompt,
      .Destination = resistorVoltage,
  };
}

}  // namespace zentharo::instantaneous
