#include "instantaneous/instantaneous_computations.h"

#include "numbers/extended_functions.h"
#include "numbers/number_format.h"

namespace zentharo::instantaneous {

Extended ChargeExponent(const RcCircuitAndTime& circuit) {
  const Extended timeConstant = Extended(circuit.Capacitance) * Extended(circuit.Resistance);
  return -Extended(circuit.Time) / timeConstant;
}

RcState ChargeAt(const RcCircuitAndTime& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended resistance = circuit.Resistance;
  // The base raised to x; far below the extended range the power is 0.
  const Extended power = Power(ExponentialBase, ChargeExponent(circuit));
  RcState state;
  state.Current = StoreExtendedSingle(power * supply / resistance);
  state.ResistorVoltage = StoreExtendedSingle(Extended(state.Current) * resistance);
  state.CapacitorVoltage = StoreExtendedSingle(supply - Extended(state.ResistorVoltage));
  // A charging capacitor's voltage is never negative; rounding can make VR exceed Vs by a hair.
  if (state.CapacitorVoltage < 0) state.CapacitorVoltage = 0;
  return state;
}

Extended RiseExponent(const RlCircuitAndTime& circuit) {
  const Extended rate = Extended(circuit.Resistance) / Extended(circuit.Inductance);
  return -rate * Extended(circuit.Time);
}

RlState RiseAt(const RlCircuitAndTime& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended resistance = circuit.Resistance;
  // The base raised to x; far below the extended range the power is 0.
  const Extended power = Power(ExponentialBase, RiseExponent(circuit));
  RlState state;
  // 1 - p as written: a power that rounds to 1 gives no current at all.
  state.Current = StoreExtendedSingle((Extended(1) - power) * supply / resistance);
  state.ResistorVoltage = StoreExtendedSingle(Extended(state.Current) * resistance);
  state.InductorVoltage = StoreExtendedSingle(supply - Extended(state.ResistorVoltage));
  // Once the current has settled, rounding can make VR exceed Vs by a hair: VL is then 0.
  if (state.InductorVoltage < 0) state.InductorVoltage = 0;
  return state;
}

// The logarithm and the time are formed in extended precision; t and VL are each stored once.
Extended MomentLogarithm(const RlCircuitAndVoltage& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended difference = supply - Extended(circuit.ResistorVoltage);
  return NaturalLogarithm(difference / supply);
}

RlMoment MomentOf(const RlCircuitAndVoltage& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended logarithm = MomentLogarithm(circuit);
  const Extended time = (-Extended(circuit.Inductance) * logarithm) / Extended(circuit.Resistance);
  return RlMoment{StoreExtendedSingle(time),
                  StoreExtendedSingle(supply - Extended(circuit.ResistorVoltage))};
}

// The logarithm and the time are formed in extended precision; t and VC are each stored once.
Extended MomentLogarithm(const RcCircuitAndVoltage& circuit) {
  return NaturalLogarithm(Extended(circuit.ResistorVoltage) / Extended(circuit.SupplyVoltage));
}

RcMoment MomentOf(const RcCircuitAndVoltage& circuit) {
  const Extended supply = circuit.SupplyVoltage;
  const Extended logarithm = MomentLogarithm(circuit);
  const Extended time = (-Extended(circuit.Resistance) * logarithm) * Extended(circuit.Capacitance);
  return RcMoment{StoreExtendedSingle(time),
                  StoreExtendedSingle(supply - Extended(circuit.ResistorVoltage))};
}

}  // namespace zentharo::instantaneous
