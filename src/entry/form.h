#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "entry/calculator_frame.h"
#include "entry/entry_field.h"

namespace zentharo {

// One value of a calculator form: its field, the member of the form's record that receives it,
// for a capacitance the unit stage asked before it, and for a field with further tests the member
// holding the value accepted earlier that they compare with.
template <typename Record>
struct FormValue {
  const EntryField* Field = nullptr;
  float Record::*Destination = nullptr;
  const CapacitanceUnitStage* Unit = nullptr;
  float Record::*Earlier = nullptr;
};

// A calculator form: its panel title, where the title stands, and its values in the order asked.
template <typename Record>
struct Form {
  std::string_view PanelTitle;
  int PanelTitleRow = 0;
  int PanelColumn = 0;
  std::span<const FormValue<Record>> Values;
};

// Draws the form's frame and asks its values in order into `record`; false as soon as one of them
// is left for the main menu, the values accepted before it staying stored.
template <typename Record>
bool AskForm(Console& console, const Form<Record>& form, Record& record) {
  ShowCalculatorFrame(console, form.PanelTitle, form.PanelTitleRow, form.PanelColumn);
  for (const FormValue<Record>& value : form.Values) {
    float& destination = record.*value.Destination;
    const float earlier = value.Earlier != nullptr ? record.*value.Earlier : 0;
    const EntryOutcome outcome =
        value.Unit != nullptr ? AskCapacitance(console, *value.Unit, *value.Field, destination)
                              : AskValue(console, *value.Field, destination, earlier);
    if (outcome.MenuRequested()) return false;
  }
  return true;
}

}  // namespace zentharo
