#pragma once

#include <string>

#include "console/console.h"
#include "timeconstant/time_constant_values.h"

namespace zentharo {

// Menu choice 1: the RC form, then its computation and its table.
void RcTimeConstantEntry(Console& console, TimeConstantValues& values, std::string& entryAbandoned);
void ComputeRcTable(Console& console, TimeConstantValues& values,
                    const std::string& entryAbandoned);
void ShowRcTable(Console& console, const TimeConstantValues& values,
                 const std::string& entryAbandoned);

// Menu choice 2: the RL form, then its computation and its table.
void RlTimeConstantEntry(Console& console, TimeConstantValues& values, std::string& entryAbandoned);
void ComputeRlTable(Console& console, TimeConstantValues& values,
                    const std::string& entryAbandoned);
void ShowRlTable(Console& console, const TimeConstantValues& values,
                 const std::string& entryAbandoned);

}  // namespace zentharo
