/*
 * Computes reference results in MPFR and hands them back as Extended, double or float values.
 * Operands are loaded exactly into the registers A_ and B_, an MPFR function rounds once into
 * Result_, and its ternary value goes straight to Get, which applies the denormal rounding and
 * unpacks the bits. Conversions to double and float read A_ directly instead. Each call overwrites
 * the registers, so one object serves one call at a time.
 */
#include "mpfr_oracle.h"

#include <cstdint>

namespace zentharo {

namespace {

constexpr mpfr_prec_t Precision = 64;
// MPFR writes a value as 0.f * 2^e with 1/2 <= 0.f < 1: the largest extended value lies below
// 2^16384 and the smallest denormal is 2^-16445 = 0.5 * 2^-16444.
constexpr mpfr_exp_t LargestExponent = 16384;
constexpr mpfr_exp_t SmallestExponent = -16444;

// An extended value into an MPFR number of 64 bits, exactly.
void Set(mpfr_t target, Extended value) {
  if (value.IsNaN()) {
    mpfr_set_nan(target);
  } else if (value.IsInfinite()) {
    mpfr_set_inf(target, value.Negative() ? -1 : 1);
  } else if (value.IsZero()) {
    mpfr_set_zero(target, value.Negative() ? -1 : 1);
  } else {
    // mpfr_set_ui_2exp takes an unsigned long; where that has only 32 bits the significand would
    // be cut, so such a platform is stopped at compile time.
    static_assert(sizeof(unsigned long) == sizeof(std::uint64_t));  // NOLINT(google-runtime-int)
    mpfr_set_ui_2exp(target, value.Significand(), value.Exponent(), MPFR_RNDN);
    if (value.Negative()) mpfr_neg(target, target, MPFR_RNDN);
  }
}

}  // namespace

// The exponent range is a setting of the library, not of the three numbers, so it also governs
// other MPFR work alongside this object.
MpfrOracle::MpfrOracle() {
  mpfr_set_emax(LargestExponent);
  mpfr_set_emin(SmallestExponent);
  mpfr_init2(A_, Precision);
  mpfr_init2(B_, Precision);
  mpfr_init2(Result_, Precision);
}

MpfrOracle::~MpfrOracle() {
  mpfr_clear(A_);
  mpfr_clear(B_);
  mpfr_clear(Result_);
}

// The result register after an operation whose ternary value is given, rounded again for the
// denormal range and read back as an Extended.
Extended MpfrOracle::Get(int ternary) {
  // MPFR keeps 64 bits even where a denormal has fewer. The ternary value tells which way the
  // first rounding went, so this second one still gives the correctly rounded result.
  mpfr_subnormalize(Result_, ternary, MPFR_RNDN);
  if (mpfr_nan_p(Result_) != 0) return Extended::NaN();
  const bool negative = mpfr_signbit(Result_) != 0;
  if (mpfr_inf_p(Result_) != 0) return Extended::Infinity(negative);
  if (mpfr_zero_p(Result_) != 0) return negative ? -Extended() : Extended();
  // |value| = 0.f * 2^e: its 64 bits as a whole number times 2^(e - 64).
  mpfr_t magnitude;
  mpfr_init2(magnitude, Precision);
  mpfr_abs(magnitude, Result_, MPFR_RNDN);
  const mpfr_exp_t exponent = mpfr_get_exp(magnitude);
  // With the exponent set to 64, all the bits stand before the point. The value 1 is 0.5 * 2^1, so
  // it reads as 2^63 with exponent 1 - 64 = -63.
  mpfr_set_exp(magnitude, Precision);
  const std::uint64_t significand = mpfr_get_ui(magnitude, MPFR_RNDN);
  mpfr_clear(magnitude);
  return Extended::Round(negative, significand, static_cast<int>(exponent - Precision));
}

Extended MpfrOracle::Binary(BinaryFunction function, Extended a, Extended b) {
  Set(A_, a);
  Set(B_, b);
  return Get(function(Result_, A_, B_, MPFR_RNDN));
}

Extended MpfrOracle::Add(Extended a, Extended b) {
  return Binary(mpfr_add, a, b);
}

Extended MpfrOracle::Subtract(Extended a, Extended b) {
  return Binary(mpfr_sub, a, b);
}

Extended MpfrOracle::Multiply(Extended a, Extended b) {
  return Binary(mpfr_mul, a, b);
}

Extended MpfrOracle::Divide(Extended a, Extended b) {
  return Binary(mpfr_div, a, b);
}

Extended MpfrOracle::Logarithm(Extended value) {
  Set(A_, value);
  return Get(mpfr_log(Result_, A_, MPFR_RNDN));
}

Extended MpfrOracle::Power(float base, Extended exponent) {
  // A float has 24 significant bits, so it enters the 64-bit register unchanged.
  mpfr_set_flt(A_, base, MPFR_RNDN);
  Set(B_, exponent);
  return Get(mpfr_pow(Result_, A_, B_, MPFR_RNDN));
}

Extended MpfrOracle::FromText(const std::string& text) {
  // The null pointer means that the place where reading stopped is not reported.
  return Get(mpfr_strtofr(Result_, text.c_str(), nullptr, 10, MPFR_RNDN));
}

double MpfrOracle::TextToDouble(const std::string& text) {
  const Extended rounded = FromText(text);
  return ToDouble(rounded);
}

double MpfrOracle::ToDouble(Extended value) {
  Set(A_, value);
  return mpfr_get_d(A_, MPFR_RNDN);
}

float MpfrOracle::ToFloat(Extended value) {
  Set(A_, value);
  return mpfr_get_flt(A_, MPFR_RNDN);
}

Extended MpfrOracle::FromDouble(double value) {
  // Every double fits 64 bits, so the ternary value is 0 and Get only unpacks.
  return Get(mpfr_set_d(Result_, value, MPFR_RNDN));
}

Extended MpfrOracle::FromFloat(float value) {
  return Get(mpfr_set_flt(Result_, value, MPFR_RNDN));
}

Extended MpfrOracle::FromInteger(std::int64_t value) {
  return Get(mpfr_set_si(Result_, value, MPFR_RNDN));
}

Extended MpfrOracle::FromInteger(std::uint64_t value) {
  return Get(mpfr_set_ui(Result_, value, MPFR_RNDN));
}

}  // namespace zentharo
