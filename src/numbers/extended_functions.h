#pragma once

#include "numbers/extended.h"

namespace zentharo {

// The natural logarithm, correctly rounded unless the true value lies within 2^-110 (relative) of
// a rounding boundary. ln 0 is -infinity, ln 1 is +0, ln of a negative value or NaN is NaN.
Extended NaturalLogarithm(Extended value);

// A positive finite base raised to a real exponent, correctly rounded unless the true value lies
// within 2^-104 of a rounding boundary. Far below the
// extended range the power is 0 (gradual underflow through the denormals); past it, infinity.
// Any other base gives NaN.
Extended Power(float base, Extended exponent);

}  // namespace zentharo
