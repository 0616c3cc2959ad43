#include <array>

#include "timeconstant/time_constant_screens.h"

// The time constants and the table of currents and voltages at 1 to 5 time constants, worked out
// in single precision from fixed percentage factors: every product and quotient of two singles is
// a single, and each step uses the stored results of the steps before it. A result beyond the
// single range is an infinity of its sign (IEEE arithmetic), shown as Overflow by the table.

namespace zentharo {

namespace {

using Factors = std::array<float, 5>;

// The share of the full value left at k time constants (index k - 1): e to the minus k to two
// places.
constexpr Factors FallingFactors{0.37f, 0.14f, 0.05f, 0.02f, 0.01f};
// The share reached at k time constants; each pair adds up to 1.
constexpr Factors RisingFactors{0.63f, 0.86f, 0.95f, 0.98f, 0.99f};
// The multiples of the first time constant, for k = 2 to 5.
constexpr std::array<float, 4> Multiples{2.0f, 3.0f, 4.0f, 5.0f};

constexpr std::string_view ComputingText = "COMPUTING VALUES";
constexpr int ComputingRow = 12;
constexpr int ComputingColumn = 32;

bool Abandoned(const std::string& entryAbandoned) {
  return entryAbandoned == EntryAbandonedMark;
}

// The short screen shown while the table is worked out, in the colours the form left in force.
void ShowComputing(Console& console) {
  console.ClearScreen();
  console.MoveCursor(ComputingRow, ComputingColumn);
  console.PrintLine(ComputingText);
}

void ComputeTable(TimeConstantValues& values, float firstTimeConstant,
                  const Factors& currentFactors, const Factors& reactiveFactors) {
  values.TimeConstant[0] = firstTimeConstant;
  for (std::size_t k = 1; k < values.TimeConstant.size(); ++k) {
    values.TimeConstant[k] = values.TimeConstant[0] * Multiples[k - 1];
  }
  if (values.SupplyVoltage == 0) return;

  values.FullCurrent = values.SupplyVoltage / values.Resistance;
  for (std::size_t k = 0; k < values.Current.size(); ++k) {
    values.Current[k] = values.FullCurrent * currentFactors[k];
  }
  for (std::size_t k = 0; k < values.ResistorVoltage.size(); ++k) {
    values.ResistorVoltage[k] = values.Current[k] * values.Resistance;
  }
  for (std::size_t k = 0; k < values.ReactiveVoltage.size(); ++k) {
    values.ReactiveVoltage[k] = values.SupplyVoltage * reactiveFactors[k];
  }
}

}  // namespace

// RC: the charging current dies away and the capacitor voltage rises.
void ComputeRcTable(Console& console, TimeConstantValues& values,
                    const std::string& entryAbandoned) {
  if (Abandoned(entryAbandoned)) return;
  ShowComputing(console);
  const float timeConstant = values.Resistance * values.Capacitance;
  ComputeTable(values, timeConstant, FallingFactors, RisingFactors);
}

// RL: the current builds up and the inductor voltage dies away.
void ComputeRlTable(Console& console, TimeConstantValues& values,
                    const std::string& entryAbandoned) {
  if (Abandoned(entryAbandoned)) return;
  ShowComputing(console);
  const float timeConstant = values.Inductance / values.Resistance;
  ComputeTable(values, timeConstant, RisingFactors, FallingFactors);
}

}  // namespace zentharo
