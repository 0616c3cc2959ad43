/*
 * Finds the time at which the resistor in an RL circuit has a given voltage, and the inductor's
 * voltage then. The entries pass through the form table into one circuit struct, and MomentOf
 * works only on a form that AskForm accepted, so the limits on VR are set in the table's tests.
 */
#include "entry/form.h"
#include "instantaneous/instantaneous_computations.h"
#include "instantaneous/instantaneous_fields.h"
#include "instantaneous/instantaneous_results.h"
#include "instantaneous/instantaneous_screens.h"

namespace zentharo {

namespace {

using namespace instantaneous;

constexpr std::string_view PanelTitle = "     RL INSTANTANIOUS TIME FOR VOLTAGE     ";
constexpr std::string_view InductanceDropLabel = " the voltage drop across the inductance will be";
static_assert(PanelTitle.size() == 43);
static_assert(InductanceDropLabel.size() == 47);

// VR reaches Vs only after an infinite time, so VR must stay below it.
constexpr std::string_view NotLessThanSupplyMessage = " Must be less than supply voltage.         ";
static_assert(NotLessThanSupplyMessage.size() == 43);

// The two tests exclude each other, so one entry meets at most one: with a supply of 10, 12 meets
// the first, 10 the second and 9.5 neither.
constexpr FurtherTest BelowSupply[] = {
    {Comparison::GreaterThan, MoreThanSupplyMessage},
    {Comparison::EqualTo, NotLessThanSupplyMessage},
};
constexpr EntryField VoltageField = ResistorVoltageField(48, BelowSupply);

using Circuit = RlCircuitAndVoltage;
// Designators let the VR row set Earlier while skipping the unit question that sits third in a
// FormValue.
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&InductanceField, &Circuit::Inductance},
    {.Field = &VoltageField,
     .Destination = &Circuit::ResistorVoltage,
     .Earlier = &Circuit::SupplyVoltage},
};
constexpr Form<Circuit> RlForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RlTimeForVoltage(Console& console) {
  RlCircuitAndVoltage circuit;
  if (!AskForm(console, RlForm, circuit)) return;
  // The circuit's type selects the RL overload of MomentOf.
  const RlMoment moment = MomentOf(circuit);
  ShowTimeForVoltageResults(console, circuit.ResistorVoltage, InductanceDropLabel,
                            moment.InductorVoltage, moment.Time);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
