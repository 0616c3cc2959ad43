/*
 * Builds the resistance and supply-voltage questions as entry fields, each given the caller's
 * float as its Destination. Both put the message on the row of the input and the retry prompt on
 * the blank row below it. The texts are padded with blanks and their lengths checked at compile
 * time, because their width decides how much of the panel row they cover.
 */
#include "timeconstant/time_constant_form.h"

namespace zentharo::time_constant_form {

namespace {

constexpr std::string_view ResistanceQuestion =
    " Resistance (in ohms)=                            ";
constexpr std::string_view ResistanceZeroMessage = " Must be more then 0.                  ";
constexpr std::string_view ResistanceNegativeMessage = " Must be a positive value.              ";
static_assert(ResistanceQuestion.size() == 50);
static_assert(ResistanceZeroMessage.size() == 39);
// From column 15 the 40 characters end in column 54, past the resistance field, which takes
// columns 38 to 48.
static_assert(ResistanceNegativeMessage.size() == 40);

constexpr std::string_view SupplyQuestionFirst =
    " For the voltage drop across the resistance at    ";
constexpr std::string_view SupplyQuestionSecond =
    " time-1 through time-5 enter the applied voltage  ";
constexpr std::string_view SupplyQuestionThird =
    " now.  Otherwise press <ENTER> now.               ";
constexpr std::string_view SupplyNegativeMessage = " Must be a positive value.                  ";
static_assert(SupplyQuestionFirst.size() == 50);
static_assert(SupplyQuestionSecond.size() == 50);
static_assert(SupplyQuestionThird.size() == 50);
static_assert(SupplyNegativeMessage.size() == 44);

}  // namespace

EntryField ResistanceField(float& resistance) {
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{7, BlankRow}, {8, ResistanceQuestion}, {9, BlankRow}},
      .FieldRow = 8,
      .FieldColumn = 38,
      .FieldWidth = 11,
      .MessageRow = 8,
      .RetryRow = 9,
      .ZeroMessage = ResistanceZeroMessage,
      .NegativeMessage = ResistanceNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = resistance,
  };
}

EntryField SupplyVoltageField(float& supplyVoltage) {
  // The input stands at the end of the third question row: the text ends in column 49 and the
  // field takes columns 51 to 56. The resistance has a text for zero and this field has none,
  // since zero is a valid answer here.
  return EntryField{
      .PanelColumn = PanelColumn,
      .AskRows = {{12, SupplyQuestionFirst},
                  {13, SupplyQuestionSecond},
                  {14, SupplyQuestionThird},
                  {15, BlankRow}},
      .FieldRow = 14,
      .FieldColumn = 51,
      .FieldWidth = 6,
      .MessageRow = 14,
      .RetryRow = 15,
      .ZeroMessage = std::nullopt,
      .NegativeMessage = SupplyNegativeMessage,
      .FurtherTests = {},
      .RetryPrompt = RetryPrompt,
      .Destination = supplyVoltage,
  };
}

}  // namespace zentharo::time_constant_form
