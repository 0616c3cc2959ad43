#pragma once

#include <cstdint>

#include "numbers/extended.h"

namespace zentharo {

// mantissa * 10^scale, the exact product rounded once to the nearest extended value (an
// infinity beyond the range, a denormal or 0 below it).
Extended ScaleByPowerOfTen(std::uint64_t mantissa, int scale);

// The same value rounded again, to the nearest double; for the short numbers people type this
// takes one multiplication or one division.
double ScaleToDouble(std::uint64_t mantissa, int scale);

// 10^power, correctly rounded.
inline Extended PowerOfTen(int power) {
  return ScaleByPowerOfTen(1, power);
}

}  // namespace zentharo
