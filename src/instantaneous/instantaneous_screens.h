#pragma once

#include "console/console.h"

namespace zentharo {

void RcVoltageForTime(Console& console);  // menu choice 3
void RlVoltageForTime(Console& console);  // menu choice 4
void RlTimeForVoltage(Console& console);  // menu choice 5
void RcTimeForVoltage(Console& console);  // menu choice 6

}  // namespace zentharo
