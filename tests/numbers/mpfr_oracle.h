#pragma once

#include <mpfr.h>

#include <cstdint>
#include <string>

#include "numbers/extended.h"

namespace zentharo {

// MPFR at a 64-bit precision with round to nearest, its exponent range set to the extended
// format's with gradual underflow: each function gives the correctly rounded extended value of
// the exact result, computed independently of the Extended code.
class MpfrOracle {
 public:
  MpfrOracle();
  ~MpfrOracle();
  MpfrOracle(const MpfrOracle&) = delete;
  MpfrOracle& operator=(const MpfrOracle&) = delete;

  Extended Add(Extended a, Extended b);
  Extended Subtract(Extended a, Extended b);
  Extended Multiply(Extended a, Extended b);
  Extended Divide(Extended a, Extended b);
  Extended Logarithm(Extended value);
  Extended Power(float base, Extended exponent);
  // The decimal text (digits and an exponent, as strtod reads it) at 64 bits.
  Extended FromText(const std::string& text);
  // The same text rounded to 64 bits and then to double.
  double TextToDouble(const std::string& text);
  double ToDouble(Extended value);
  float ToFloat(Extended value);
  Extended FromDouble(double value);
  Extended FromFloat(float value);
  Extended FromInteger(std::int64_t value);
  Extended FromInteger(std::uint64_t value);

 private:
  using BinaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  Extended Binary(BinaryFunction function, Extended a, Extended b);
  Extended Get(int ternary);

  mpfr_t A_;
  mpfr_t B_;
  mpfr_t Result_;
};

}  // namespace zentharo
