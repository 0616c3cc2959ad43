/*
 * Takes an RL circuit and a time, and shows the current and the voltages across resistor and
 * inductor at that moment. The form table directs each entry into the circuit struct, RiseAt turns
 * the filled struct into a state, and the shared box prints it before the closing prompt.
 */
#include "entry/form.h"
#include "instantaneous/instantaneous_computations.h"
#include "instantaneous/instantaneous_fields.h"
#include "instantaneous/instantaneous_results.h"
#include "instantaneous/instantaneous_screens.h"

namespace zentharo {

namespace {

using namespace instantaneous;

constexpr std::string_view PanelTitle = "     RL INSTANTANIOUS VOLTAGE FOR TIME     ";
constexpr std::string_view InductorDropLabel = " The voltage drop across L is:";
static_assert(PanelTitle.size() == 43);

using Circuit = RlCircuitAndTime;
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&InductanceField, &Circuit::Inductance},
    {&TimeField, &Circuit::Time},
};
constexpr Form<Circuit> RlForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

}  // namespace

void RlVoltageForTime(Console& console) {
  RlCircuitAndTime circuit;
  if (!AskForm(console, RlForm, circuit)) return;
  const RlState state = RiseAt(circuit);
  // Time, current and resistor voltage are adjacent floats, so swapping two would still compile
  // and show them under the wrong labels.
  ShowVoltageForTimeResults(console, circuit.Time, state.Current, state.ResistorVoltage,
                            InductorDropLabel, state.InductorVoltage);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
