#include <cmath>

#include "console/number_format.h"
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

constexpr int VoltageFieldColumn = 48;

struct RlCircuit {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Inductance = 0;
  float ResistorVoltage = 0;
};

struct RlMoment {
  float Time = 0;
  float InductorVoltage = 0;
};

// The voltage across the resistance: greater than Vs is refused, and so is Vs itself.
EntryField VoltageField(RlCircuit& circuit) {
  EntryField field =
      ResistorVoltageField(circuit.ResistorVoltage, circuit.SupplyVoltage, VoltageFieldColumn);
  const float& supply = circuit.SupplyVoltage;
  field.FurtherTests.push_back(
      FurtherTest{[&supply](float stored) { return stored == supply; }, NotLessThanSupplyMessage});
  return field;
}

// Asks the supply voltage, the resistance, the inductance and the voltage across the resistance,
// in that order; false as soon as one of them is left for the main menu.
bool AskCircuit(Console& console, RlCircuit& circuit) {
  return !AskValue(console, SupplyVoltageField(circuit.SupplyVoltage)).MenuRequested() &&
         !AskValue(console, ResistanceField(circuit.Resistance)).MenuRequested() &&
         !AskValue(console, InductanceField(circuit.Inductance)).MenuRequested() &&
         !AskValue(console, VoltageField(circuit)).MenuRequested();
}

// The time at which the voltage across the resistance has risen to VR, and VL then. The logarithm
// and the time are formed in extended precision; t and VL are each stored once.
RlMoment MomentOf(const RlCircuit& circuit) {
  const long double supply = circuit.SupplyVoltage;
  const long double difference = supply - circuit.ResistorVoltage;
  const long double fraction = difference / supply;
  const long double logarithm = std::log(fraction);
  const long double time =
      (-static_cast<long double>(circuit.Inductance) * logarithm) / circuit.Resistance;
  return RlMoment{StoreExtendedSingle(time), StoreExtendedSingle(supply - circuit.ResistorVoltage)};
}

}  // namespace

void RlTimeForVoltage(Console& console) {
  ShowCalculatorFrame(console, PanelTitle, PanelTitleRow, PanelColumn);
  RlCircuit circuit;
  if (!AskCircuit(console, circuit)) return;
  const RlMoment moment = MomentOf(circuit);
  ShowTimeForVoltageResults(console, circuit.ResistorVoltage, InductanceDropLabel,
                            moment.InductorVoltage, moment.Time);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
