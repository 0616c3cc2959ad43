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

constexpr std::string_view PanelTitle = "     RC INSTANTANIOUS TIME FOR VOLTAGE     ";
constexpr std::string_view CapacitanceDropLabel =
    " the voltage drop across the capacitance will be";
static_assert(PanelTitle.size() == 43);
static_assert(CapacitanceDropLabel.size() == 48);

// The circuit and the voltage across the resistance asked about.
struct RcCircuitAndVoltage {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Capacitance = 0;
  float ResistorVoltage = 0;
};

struct RcMoment {
  float Time = 0;
  float CapacitorVoltage = 0;
};

// A VR equal to Vs is accepted: it is the voltage at switch-on.
constexpr FurtherTest AtMostSupply[] = {{Comparison::GreaterThan, MoreThanSupplyMessage}};
constexpr EntryField VoltageField = ResistorVoltageField(49, AtMostSupply);

using Circuit = RcCircuitAndVoltage;
constexpr FormValue<Circuit> Values[] = {
    {&SupplyVoltageField, &Circuit::SupplyVoltage},
    {&ResistanceField, &Circuit::Resistance},
    {&CapacitanceField, &Circuit::Capacitance, &CapacitanceUnitQuestion},
    {.Field = &VoltageField,
     .Destination = &Circuit::ResistorVoltage,
     .Earlier = &Circuit::SupplyVoltage},
};
constexpr Form<Circuit> RcForm{PanelTitle, PanelTitleRow, PanelColumn, Values};

// The time at which the voltage across the resistance has fallen to VR, and VC then. The
// logarithm and the time are formed in extended precision; t and VC are each stored once.
RcMoment MomentOf(const RcCircuitAndVoltage& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended fraction = Extended(circuit.ResistorVoltage) / supply;
  const Extended logarithm = NaturalLogarithm(fraction);
  const Extended time = (-Extended(circuit.Resistance) * logarithm) * Extended(circuit.Capacitance);
  return RcMoment{StoreExtendedSingle(time),
                  StoreExtendedSingle(supply - Extended(circuit.ResistorVoltage))};
}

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
