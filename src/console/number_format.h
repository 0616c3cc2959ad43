#pragma once

#include <string>

namespace zentharo {

// The printed form of a single: a sign character (blank or "-") and up to seven significant digits
// in plain or exponent notation, without the trailing blank that PrintNumber adds.
std::string FormatNumber(float value);

// A double stored into a single: the nearest single, ties to even.
float StoreSingle(double value);

}  // namespace zentharo
