/*
 * Takes an RC circuit and a time, and shows the current and both voltage drops at that moment.
 * AskForm fills the circuit through the table of member pointers, ChargeAt computes the state from
 * it, and the shared box and prompt end the screen.
 */
#include "entry/form.h"
#include "instantaneous/instantaneous_computations.h"
#include "instantaneous/instantaneous_fields.h"
#include "instantaneous/instantaneous_results.h"
#include "instantaneous/instantaneous_screens.h"

namespace zentharo {

namespace {

using namespace instantaneous;

constexpr std::string_view PanelTitle = "     RC INSTANTANIOUS VOLTAGE FOR TIME     ";
constexpr std::string_view CapacitorDropLabel = " The voltage drop across C is:";
static_assert(PanelTitle.size() == 43);

using Circuit = RcCircuitAndTime;
// Only capacitance carries a third initialiser, its unit question; the other rows leave that
// member at its default.
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&CapacitanceField, &Circuit::Capacitance, &CapacitanceUnitQuestion},
    {&TimeField, &Circuit::Time},
};
constexpr Form<Circuit> RcForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RcVoltageForTime(Console& console) {
  RcCircuitAndTime circuit;
  // When the form reports false, the circuit is not used and neither results nor closing prompt
  // appear.
  if (!AskForm(console, RcForm, circuit)) return;
  const RcState state = ChargeAt(circuit);
  ShowVoltageForTimeResults(console, circuit.Time, state.Current, state.ResistorVoltage,
                            CapacitorDropLabel, state.CapacitorVoltage);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
