#pragma once

#include <string_view>

#include "entry/entry_field.h"

// What the four instantaneous screens ask alike: the panel, the supply voltage and the resistance
// (every screen), the capacitance unit and value (the RC screens), the inductance (the RL screens),
// the time (the voltage-for-time screens) and the voltage across the resistance (the
// time-for-voltage screens), text for text.
namespace zentharo::instantaneous {

inline constexpr int PanelColumn = 18;
inline constexpr int PanelTitleRow = 4;

// A panel row of blanks: 43 columns, 18 to 60.
inline constexpr std::string_view BlankRow = "                                           ";
static_assert(BlankRow.size() == 43);

// The supply voltage, asked first (its ask rows also blank the panel row above the question).
EntryField SupplyVoltageField(float& supplyVoltage);
EntryField ResistanceField(float& resistance);

// The capacitance, in two stages: the unit, then the value in that unit, stored in farads.
const CapacitanceUnitStage& CapacitanceUnitQuestion();
EntryField CapacitanceField(float& capacitance);

EntryField InductanceField(float& inductance);

// The time after switch-on at which the current and voltages are wanted.
EntryField TimeField(float& time);

// The voltage across the resistance whose time is wanted; its input field starts at
// `fieldColumn`. A value greater than the supply voltage (the two singles compared exactly) is
// refused; `supplyVoltage` is read when the test is made, after the supply voltage was accepted.
EntryField ResistorVoltageField(float& resistorVoltage, const float& supplyVoltage,
                                int fieldColumn);

}  // namespace zentharo::instantaneous
