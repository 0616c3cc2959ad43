#pragma once

#include <string>
#include <string_view>

#include "entry/entry_field.h"
#include "timeconstant/time_constant_values.h"

// What the RC and RL time-constant forms have in common: the panel, the resistance field and the
// optional supply-voltage field, text for text.
namespace zentharo::time_constant_form {

inline constexpr int PanelColumn = 15;
inline constexpr int PanelTitleRow = 6;

// A panel row of blanks: 50 columns, 15 to 64.
inline constexpr std::string_view BlankRow = "                                                  ";
static_assert(BlankRow.size() == 50);

inline constexpr std::string_view RetryPrompt = " Press <ENTER> to try agian.";
static_assert(RetryPrompt.size() == 28);

// The resistance, asked first (its ask rows also blank the panel row above the question).
EntryField ResistanceField(float& resistance);
// The supply voltage, asked last; 0 (an empty answer) is accepted and stands for none.
EntryField SupplyVoltageField(float& supplyVoltage);

// Records that the user left the form for the main menu: the table is then neither computed nor
// shown.
inline void MarkAbandoned(std::string& entryAbandoned) {
  entryAbandoned = EntryAbandonedMark;
}

}  // namespace zentharo::time_constant_form
