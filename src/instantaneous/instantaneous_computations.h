#pragma once

#include "numbers/extended.h"

// What the four instantaneous screens compute from their answers, apart from asking and showing:
// each a pure function of the circuit, in extended precision with each result stored as a single
// where it is formed. The steps before the stored results are functions of their own, so that a
// check can compare them too.
namespace zentharo::instantaneous {

// The base the voltage-for-time screens raise to a power, in place of an exponential function.
inline constexpr float ExponentialBase = 2.71828F;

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

// The exponent of the charge, x = (-t) / (C * R).
Extended ChargeExponent(const RcCircuitAndTime& circuit);
// The current and the voltages a time t after switch-on while the capacitor charges from empty.
RcState ChargeAt(const RcCircuitAndTime& circuit);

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

// The exponent of the rise, x = (-(R / L)) * t.
Extended RiseExponent(const RlCircuitAndTime& circuit);
// The current and the voltages a time t after switch-on while the current rises from zero.
RlState RiseAt(const RlCircuitAndTime& circuit);

// The circuit and the voltage across the resistance asked about.
struct RlCircuitAndVoltage {
  float SupplyVoltage = 0;
  float Resistance = 0;
  float Inductance = 0;
  float ResistorVoltage = 0;
};

struct RlMoment {
  float Time = 0;
  float InductorVoltage = 0;
};

// ln((Vs - VR) / Vs).
Extended MomentLogarithm(const RlCircuitAndVoltage& circuit);
// The time at which the voltage across the resistance has risen to VR, and VL then.
RlMoment MomentOf(const RlCircuitAndVoltage& circuit);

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

// ln(VR / Vs).
Extended MomentLogarithm(const RcCircuitAndVoltage& circuit);
// The time at which the voltage across the resistance has fallen to VR, and VC then.
RcMoment MomentOf(const RcCircuitAndVoltage& circuit);

}  // namespace zentharo::instantaneous
