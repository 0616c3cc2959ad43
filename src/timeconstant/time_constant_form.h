#pragma once

#include <string>
#include <string_view>

#include "entry/entry_field.h"
#include "timeconstant/time_constant_values.h"

// What the RC and RL time-constant forms have in common, text for text: the panel, the resistance
// field and the optional supply-voltage field.
namespace zentharo::time_constant_form {

inline constexpr int PanelColumn = 15;
inline constexpr int PanelTitleRow = 6;

// A panel row of blanks: 50 columns, 15 to 64.
inline constexpr std::string_view BlankRow = "                                                  ";
static_assert(BlankRow.size() == 50);

inline constexpr std::string_view RetryPrompt = " Press <ENTER> to try agian.";
static_assert(RetryPrompt.size() == 28);

// Asked first, so it also blanks the panel row above its question.
inline constexpr EntryField ResistanceField{
    .PanelColumn = PanelColumn,
    .AskRows = {{7, BlankRow},
                {8, " Resistance (in ohms)=                            "},
                {9, BlankRow}},
    .FieldRow = 8,
    .FieldColumn = 38,
    .FieldWidth = 11,
    .ZeroMessage = " Must be more then 0.                  ",
    .NegativeMessage = " Must be a positive value.              ",
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(ResistanceField, BlankRow.size()));
static_assert(ResistanceField.ZeroMessage->size() == 39);
static_assert(ResistanceField.NegativeMessage.size() == 40);

// Asked last; 0 (an empty answer) is accepted and stands for none.
inline constexpr EntryField SupplyVoltageField{
    .PanelColumn = PanelColumn,
    .AskRows = {{12, " For the voltage drop across the resistance at    "},
                {13, " time-1 through time-5 enter the applied voltage  "},
                {14, " now.  Otherwise press <ENTER> now.               "},
                {15, BlankRow}},
    .FieldRow = 14,
    .FieldColumn = 51,
    .FieldWidth = 6,
    .ZeroMessage = std::nullopt,
    .NegativeMessage = " Must be a positive value.                  ",
    .RetryPrompt = RetryPrompt,
};
static_assert(AskRowsSpan(SupplyVoltageField, BlankRow.size()));
static_assert(SupplyVoltageField.NegativeMessage.size() == 44);

// Records that the user left the form for the main menu: the table is then neither computed nor
// shown.
inline void MarkAbandoned(std::string& entryAbandoned) {
  entryAbandoned = EntryAbandonedMark;
}

}  // namespace zentharo::time_constant_form
