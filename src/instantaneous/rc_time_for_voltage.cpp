#include <cmath>

#include "console/number_format.h"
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

constexpr int VoltageFieldColumn = 49;

struct RcCircuit {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Capacitance = 0;
  float ResistorVoltage = 0;
};

struct RcMoment {
  float Time = 0;
  float CapacitorVoltage = 0;
};

// Asks the supply voltage, the resistance, the capacitance unit and value, and the voltage across
// the resistance, in that order; false as soon as one of them is left for the main menu. A VR
// equal to Vs is accepted: it is the voltage at switch-on.
bool AskCircuit(Console& console, RcCircuit& circuit) {
  if (AskValue(console, SupplyVoltageField(circuit.SupplyVoltage)).MenuRequested()) return false;
  if (AskValue(console, ResistanceField(circuit.Resistance)).MenuRequested()) return false;
  if (AskCapacitance(console, CapacitanceUnitQuestion(), CapacitanceField(circuit.Capacitance))
          .MenuRequested()) {
    return false;
  }
  const EntryField voltage =
      ResistorVoltageField(circuit.ResistorVoltage, circuit.SupplyVoltage, VoltageFieldColumn);
  return !AskValue(console, voltage).MenuRequested();
}

// The time at which the voltage across the resistance has fallen to VR, and VC then. The
// logarithm and the time are formed in extended precision; t and VC are each stored once.
RcMoment MomentOf(const RcCircuit& circuit) {
  const long double supply = circuit.SupplyVoltage;
  const long double fraction = static_cast<long double>(circuit.ResistorVoltage) / supply;
  const long double logarithm = std::log(fraction);
  const long double time =
      (-static_cast<long double>(circuit.Resistance) * logarithm) * circuit.Capacitance;
  return RcMoment{StoreExtendedSingle(time), StoreExtendedSingle(supply - circuit.ResistorVoltage)};
}

}  // namespace

void RcTimeForVoltage(Console& console) {
  ShowCalculatorFrame(console, PanelTitle, PanelTitleRow, PanelColumn);
  RcCircuit circuit;
  if (!AskCircuit(console, circuit)) return;
  const RcMoment moment = MomentOf(circuit);
  ShowTimeForVoltageResults(console, circuit.ResistorVoltage, CapacitanceDropLabel,
                            moment.CapacitorVoltage, moment.Time);
  WaitAtClosingPrompt(console);
}

}  // namespace zentharo
