#pragma once

#include <string>
#include <string_view>

// Plain, slow versions of the number routines, written straight from their definitions with the
// C library's correctly rounded conversions. The tests and tools/all_floats compare the fast
// routines with these.
namespace zentharo::reference {

// The printed form of a single: 16 significant digits from a correctly rounded conversion,
// rounded half up to 7 by string arithmetic, then laid out in plain or exponent notation.
std::string FormatNumber(float value);

// The numeric value of a typed answer: the number's characters gathered with the blanks taken
// out, its first 19 significant digits scaled by the library's correctly rounded conversion to
// long double, which is then rounded to double.
double TextToNumber(std::string_view text);

}  // namespace zentharo::reference
