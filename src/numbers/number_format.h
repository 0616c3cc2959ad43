#pragma once

#include <string>

#include "numbers/extended.h"

namespace zentharo {

// The printed form of a single: a sign character (blank or "-") and up to seven significant digits
// in plain or exponent notation, without the trailing blank that PrintNumber adds.
std::string FormatNumber(float value);

// A double stored into a single: the nearest single, ties to even.
float StoreSingle(double value);
// An extended-precision result stored into a single by the same rule: beyond the single range it
// becomes an infinity of its sign.
float StoreExtendedSingle(Extended value);

}  // namespace zentharo
