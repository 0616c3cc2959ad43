/*
 * Asks for the supply voltage, resistance, capacitance and resistor voltage VR, then shows when
 * the resistor has that voltage and what the capacitor then holds. The form table ties each entry
 * to a member of one circuit struct, which AskForm fills and MomentOf computes from before the
 * result box and closing prompt appear.
 */
#include "entry/form.h"
#include "instantaneous/instantaneous_computations.h"
#include "instantaneous/instantaneous_fields.h"
#include "instantaneous/instantaneous_results.h"
#include "instantaneous/instantaneous_screens.h"

namespace zentharo {

namespace {

using namespace instantaneous;

constexpr std::string_view PanelTitle = "     RC INSTANTANIOUS TIME FOR VOLTAGE     ";
constexpr std::string_view CapacitanceDropLabel =
    " the voltage drop across the capacitance will be";
static_assert(PanelTitle.size() == 43);
static_assert(CapacitanceDropLabel.size() == 48);

// A VR equal to Vs is accepted: it is the voltage at switch-on.
constexpr FurtherTest AtMostSupply[] = {{Comparison::GreaterThan, MoreThanSupplyMessage}};
// With a supply of 10, a VR of 12 meets the GreaterThan test, while 10 does not.
constexpr EntryField VoltageField = ResistorVoltageField(49, AtMostSupply);

using Circuit = RcCircuitAndVoltage;
// The supply row stays above the VR row, whose Earlier member refers back to it.
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&CapacitanceField, &Circuit::Capacitance, &CapacitanceUnitQuestion},
    {.Field = &VoltageField,
     .Destination = &Circuit::ResistorVoltage,
     .Earlier = &Circuit::SupplyVoltage},
};
constexpr Form<Circuit> RcForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RcTimeForVoltage(Console& console) {
  RcCircuitAndVoltage circuit;
  if (!AskForm(console, RcForm, circuit)) return;
  const RcMoment moment = MomentOf(circuit);
  ShowTimeForVoltageResults(console, circuit.ResistorVoltage, CapacitanceDropLabel,
                            moment.CapacitorVoltage, moment.Time);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
