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

constexpr std::string_view PanelTitle = "     RC INSTANTANIOUS VOLTAGE FOR TIME     ";
constexpr std::string_view CapacitorDropLabel = " The voltage drop across C is:";
static_assert(PanelTitle.size() == 43);

// The circuit and the time after switch-on asked about.
struct RcCircuitAndTime {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Capacitance = 0;
  float Time = 0;
};

struct RcState {
  float Current = 0;
  float ResistorVoltage = 0;
  float CapacitorVoltage = 0;
};

using Circuit = RcCircuitAndTime;
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&CapacitanceField, &Circuit::Capacitance, &CapacitanceUnitQuestion},
    {&TimeField, &Circuit::Time},
};
constexpr Form<Circuit> RcForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

// The current and the voltages a time t after switch-on while the capacitor charges from empty,
// in extended precision, each result stored as a single where it is formed.
RcState ChargeAt(const RcCircuitAndTime& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended resistance = circuit.Resistance;
  // x = (-t) / (C * R).
  const Extended timeConstant = Extended(circuit.Capacitance) * resistance;
  const Extended x = -Extended(circuit.Time) / timeConstant;
  // The base raised to x; far below the extended range the power is 0.
  const Extended power = Power(ExponentialBase, x);
  RcState state;
  state.Current = StoreExtendedSingle(power * supply / resistance);
  state.ResistorVoltage = StoreExtendedSingle(Extended(state.Current) * resistance);
  state.CapacitorVoltage = StoreExtendedSingle(supply - Extended(state.ResistorVoltage));
  // A charging capacitor's voltage is never negative; rounding can make VR exceed Vs by a hair.
  if (state.CapacitorVoltage < 0) state.CapacitorVoltage = 0;
  return state;
}

}  // namespace

void RcVoltageForTime(Console& console) {
  RcCircuitAndTime circuit;
  if (!AskForm(console, RcForm, circuit)) return;
  const RcState state = ChargeAt(circuit);
  ShowVoltageForTimeResults(console, circuit.Time, state.Current, state.ResistorVoltage,
                            CapacitorDropLabel, state.CapacitorVoltage);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
