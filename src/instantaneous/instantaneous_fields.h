#pragma once

#include <span>
#include <string_view>

#include "entry/entry_field.h"

// What the four instantaneous screens ask alike, text for text: the supply voltage and the
// resistance (every screen), the capacitance unit and value (the RC screens), the inductance (the
// RL screens), the time (the voltage-for-time screens) and the voltage across the resistance (the
// time-for-voltage screens).
namespace zentharo::instantaneous {

inline constexpr int PanelColumn = 18;
inline constexpr int PanelTitleRow = 4;

// A panel row of blanks: 43 columns, 18 to 60.
inline constexpr std::string_view BlankRow = "                                           ";
static_assert(BlankRow.size() == 43);

inline constexpr std::string_view RetryPrompt = " Press <ENTER> to try agian.";
static_assert(RetryPrompt.size() == 28);

inline constexpr std::string_view SupplyVoltageQuestion =
    " Supply voltage (in volts)=                ";
inline constexpr std::string_view ResistanceQuestion =
    " Resistance (in ohms)=                     ";
inline constexpr std::string_view FirstZeroMessage = " Must be more then 0.             ";
inline constexpr std::string_view FirstNegativeMessage = " Must be a positive value.         ";
static_assert(FirstZeroMessage.size() == 34 && FirstNegativeMessage.size() == 35);

// Asked first, so it also blanks the panel row above its question.
inline constexpr EntryField SupplyVoltageField{
    .PanelColumn = PanelColumn,
    .AskRows = {{5, BlankRow}, {6, SupplyVoltageQuestion}, {7, BlankRow}},
    .FieldRow = 6,
    .FieldColumn = 46,
    .FieldWidth = 5,
    .ZeroMessage = FirstZeroMessage,
    .NegativeMessage = FirstNegativeMessage,
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(SupplyVoltageField, BlankRow.size()));

inline constexpr EntryField ResistanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{8, ResistanceQuestion}, {9, BlankRow}},
    .FieldRow = 8,
    .FieldColumn = 41,
    .FieldWidth = 10,
    .ZeroMessage = FirstZeroMessage,
    .NegativeMessage = FirstNegativeMessage,
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(ResistanceField, BlankRow.size()));

// The inductance and the capacitance are asked on the same row, each on its own screen. After
// "(in" the capacitance question's parentheses hold blanks over columns 34 to 45, where the unit
// is typed and the unit word is shown.
inline constexpr int ThirdValueRow = 10;

inline constexpr std::string_view CapacitanceQuestion =
    " Capacitance (in            )=             ";

inline constexpr CapacitanceUnitStage CapacitanceUnitQuestion{
    .PanelColumn = PanelColumn,
    .QuestionRow = ThirdValueRow,
    .Question = CapacitanceQuestion,
    .Selection = " Select <p>icofarads or <u>microfarads.    ",
    .UnitFieldColumn = 35,
    .UnitMessage = " You must type a <p> or an <u>.    ",
    .UnitRetryPrompt = " Press <ENTER> to try agian.          ",
};
static_assert(CapacitanceUnitQuestion.Question.size() == 43);
static_assert(CapacitanceUnitQuestion.Selection.size() == 43);
static_assert(CapacitanceUnitQuestion.UnitMessage.size() == 35);
static_assert(CapacitanceUnitQuestion.UnitRetryPrompt.size() == 38);

inline constexpr EntryField CapacitanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{ThirdValueRow, CapacitanceQuestion}, {ThirdValueRow + 1, BlankRow}},
    .FieldRow = ThirdValueRow,
    .FieldColumn = 49,
    .FieldWidth = 11,
    .ZeroMessage = " Must be more then 0.                     ",
    .NegativeMessage = " Must be a positive value.                ",
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(CapacitanceField, BlankRow.size()));
static_assert(CapacitanceField.ZeroMessage->size() == 42);
static_assert(CapacitanceField.NegativeMessage.size() == 42);

inline constexpr EntryField InductanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{ThirdValueRow, " Inductance (in henry's)=                  "},
                {ThirdValueRow + 1, BlankRow}},
    .FieldRow = ThirdValueRow,
    .FieldColumn = 44,
    .FieldWidth = 14,
    .ZeroMessage = " Must be more then 0.                     ",
    .NegativeMessage = " Must be a positive value.                 ",
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(InductanceField, BlankRow.size()));
static_assert(InductanceField.ZeroMessage->size() == 42);
static_assert(InductanceField.NegativeMessage.size() == 43);

// The last value is asked on two rows and answered on the second: its message covers the first
// question row, the retry prompt the second with its field.
inline constexpr int LastQuestionRow = 12;
inline constexpr int LastFieldRow = 13;
inline constexpr RefusalRows LastRefusalRows{LastQuestionRow, LastFieldRow};
inline constexpr std::string_view LastZeroMessage = " Must be more then 0.                      ";
inline constexpr std::string_view LastNegativeMessage =
    " Must be a positive value.                 ";
inline constexpr std::string_view LastRetryPrompt = " Press <ENTER> to try agian.             ";
static_assert(LastZeroMessage.size() == 43 && LastNegativeMessage.size() == 43);
static_assert(LastRetryPrompt.size() == 41);

// The time after switch-on at which the current and voltages are wanted.
inline constexpr EntryField TimeField{
    .PanelColumn = PanelColumn,
    .AskRows = {{LastQuestionRow, " The time during charge you want to know   "},
                {LastFieldRow, " voltage and current(in seconds)=          "},
                {LastFieldRow + 1, BlankRow}},
    .FieldRow = LastFieldRow,
    .FieldColumn = 52,
    .FieldWidth = 7,
    .ZeroMessage = LastZeroMessage,
    .NegativeMessage = LastNegativeMessage,
    .RetryPrompt = LastRetryPrompt,
    .Refusal = LastRefusalRows,
};
static_assert(AskRowsSpan(TimeField, BlankRow.size()));

// The refusal of a VR greater than Vs, the two singles compared exactly.
inline constexpr std::string_view MoreThanSupplyMessage =
    " Can't be more then supply voltage.        ";
static_assert(MoreThanSupplyMessage.size() == 43);

// The voltage across the resistance whose time is wanted, its input field from `fieldColumn`,
// with the screen's tests against the supply voltage.
constexpr EntryField ResistorVoltageField(int fieldColumn, std::span<const FurtherTest> tests) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{LastQuestionRow, " At what instantanious voltage do you want "},
                  {LastFieldRow, " to know the time (in volts)=              "},
                  {LastFieldRow + 1, BlankRow}},
      .FieldRow = LastFieldRow,
      .FieldColumn = fieldColumn,
      .FieldWidth = 9,
      .ZeroMessage = LastZeroMessage,
      .NegativeMessage = LastNegativeMessage,
      .FurtherTests = tests,
      .RetryPrompt = LastRetryPrompt,
      .Refusal = LastRefusalRows,
  };
}
static_assert(AskRowsSpan(ResistorVoltageField(49, {}), BlankRow.size()));

}  // namespace zentharo::instantaneous
