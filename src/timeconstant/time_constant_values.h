#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zentharo {

// The values the time-constant forms pass to their computation and their table, in base SI units.
// Index k - 1 of each array holds the value at k time constants.
struct TimeConstantValues {
  float Resistance = 0;
  float Capacitance = 0;
  float Inductance = 0;
  float SupplyVoltage = 0;  // 0 stands for none
  std::array<float, 5> TimeConstant{};
  float FullCurrent = 0;
  std::array<float, 5> Current{};
  std::array<float, 5> ResistorVoltage{};
  std::array<float, 5> ReactiveVoltage{};
};

// The text EntryAbandoned holds after the user left a time-constant form with M.
inline constexpr std::string_view EntryAbandonedMark = "TRUE";

}  // namespace zentharo
