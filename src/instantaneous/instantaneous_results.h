#pragma once

#include <string_view>

#include "console/console.h"

// What the four instantaneous screens show alike: the two result boxes and the closing prompt.
namespace zentharo::instantaneous {

// The box of the voltage-for-time screens, rows 17 to 22 from column 13: the time, the current,
// the voltage across the resistance and, under `reactiveLabel`, the voltage across the other part.
void ShowVoltageForTimeResults(Console& console, float time, float current, float resistorVoltage,
                               std::string_view reactiveLabel, float reactiveVoltage);

// The box of the time-for-voltage screens, rows 17 to 21 from column 9: the voltage across the
// resistance, under `reactiveLabel` the voltage across the other part, and the time.
void ShowTimeForVoltageResults(Console& console, float resistorVoltage,
                               std::string_view reactiveLabel, float reactiveVoltage, float time);

// The closing prompt over the help bar on row 25, in 15 on 1; whatever is typed there is ignored.
void WaitAtClosingPrompt(Console& console);

}  // namespace zentharo::instantaneous
