#include "console/extended.h"
#include "console/extended_functions.h"
#include "console/number_format.h"
#include "entry/form.h"
#include "instantaneous/instantaneous_fields.h"
#include "instantaneous/instantaneous_results.h"
#include "instantaneous/instantaneous_screens.h"

namespace zentharo {

namespace {

using namespace instantaneous;

constexpr std::string_view PanelTitle = "     RL INSTANTANIOUS VOLTAGE FOR TIME     ";
constexpr std::string_view InductorDropLabel = " The voltage drop across L is:";
static_assert(PanelTitle.size() == 43);

// The circuit and the time after switch-on asked about.
struct RlCircuitAndTime {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Inductance = 0;
  float Time = 0;
};

struct RlState {
  float Current = 0;
  float ResistorVoltage = 0;
  float InductorVoltage = 0;
};

using Circuit = RlCircuitAndTime;
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&InductanceField, &Circuit::Inductance},
    {&TimeField, &Circuit::Time},
};
constexpr Form<Circuit> RlForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

// The current and the voltages a time t after switch-on while the current rises from zero, in
// extended precision, each result stored as a single where it is formed.
RlState RiseAt(const RlCircuitAndTime& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended resistance = circuit.Resistance;
  // x = (-(R / L)) * t.
  const Extended rate = resistance / Extended(circuit.Inductance);
  const Extended x = -rate * Extended(circuit.Time);
  // The base raised to x; far below the extended range the power is 0.
  const Extended power = Power(ExponentialBase, x);
  RlState state;
  // 1 - p as written: a power that rounds to 1 gives no current at all.
  state.Current = StoreExtendedSingle((Extended(1) - power) * supply / resistance);
  state.ResistorVoltage = StoreExtendedSingle(Extended(state.Current) * resistance);
  state.InductorVoltage = StoreExtendedSingle(supply - Extended(state.ResistorVoltage));
  // Once the current has settled, rounding can make VR exceed Vs by a hair: VL is then 0.
  if (state.InductorVoltage < 0) state.InductorVoltage = 0;
  return state;
}

}  // namespace

void RlVoltageForTime(Console& console) {
  RlCircuitAndTime circuit;
  if (!AskForm(console, RlForm, circuit)) return;
  const RlState state = RiseAt(circuit);
  ShowVoltageForTimeResults(console, circuit.Time, state.Current, state.ResistorVoltage,
                            InductorDropLabel, state.InductorVoltage);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
