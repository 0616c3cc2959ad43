#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "numbers/wide_integer.h"

namespace zentharo {

// The working precision of the calculations: the IEEE extended format with a 64-bit significand
// (explicit leading bit) and a 15-bit exponent, rounding to nearest with ties to even. Denormals,
// signed zeros, infinities and a quiet NaN behave as in that format. Every operation is done in
// integer arithmetic, so every platform gives the same bits.
class Extended {
 public:
  // The exponent field of infinities and NaNs, and the bias of the others.
  static constexpr std::uint16_t SpecialExponent = 0x7FFF;
  static constexpr int ExponentBias = 16383;
  // A finite value is Significand * 2^(field - FieldOffset), or * 2^(1 - FieldOffset) when the
  // field is 0 (denormals and zeros).
  static constexpr int FieldOffset = ExponentBias + 63;

  constexpr Extended() = default;
  template <std::integral Integer>
  constexpr Extended(Integer value)  // NOLINT(google-explicit-constructor): exact, like a literal
      : Extended(std::is_signed_v<Integer> && value < 0,
                 std::is_signed_v<Integer> && value < 0
                     ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value)) {}
  Extended(float value);   // NOLINT(google-explicit-constructor): exact
  Extended(double value);  // NOLINT(google-explicit-constructor): exact

  // The 80-bit pattern: sign and exponent field, and the significand.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended value;
    value.SignExponent_ = signExponent;
    value.Significand_ = significand;
    return value;
  }
  constexpr std::uint16_t SignExponent() const { return SignExponent_; }
  constexpr std::uint64_t Significand() const { return Significand_; }

  // m * 2^exponent rounded to the nearest extended value; a sticky bit of a longer value may be
  // or-ed into bit 0 of m as long as m holds at least two bits below the rounded significand.
  static Extended Round(bool negative, U128 m, int exponent);

  static Extended Infinity(bool negative = false) {
    return FromBits(SpecialBits(negative), std::uint64_t{1} << 63);
  }
  static Extended NaN() { return FromBits(SpecialExponent, std::uint64_t{3} << 62); }

  constexpr bool Negative() const { return (SignExponent_ & 0x8000) != 0; }
  constexpr int ExponentField() const { return SignExponent_ & 0x7FFF; }
  constexpr bool IsNaN() const {
    return ExponentField() == SpecialExponent && (Significand_ << 1) != 0;
  }
  constexpr bool IsInfinite() const {
    return ExponentField() == SpecialExponent && (Significand_ << 1) == 0;
  }
  constexpr bool IsFinite() const { return ExponentField() != SpecialExponent; }
  constexpr bool IsZero() const { return IsFinite() && Significand_ == 0; }
  // The power of two of the significand's last bit, for a finite value.
  constexpr int Exponent() const {
    return (ExponentField() == 0 ? 1 : ExponentField()) - FieldOffset;
  }

  // Each correctly rounded (a value beyond the range becomes an infinity of its sign).
  double ToDouble() const;
  float ToFloat() const;

  friend Extended operator-(Extended value) {
    value.SignExponent_ ^= 0x8000;
    return value;
  }
  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend std::partial_ordering operator<=>(Extended a, Extended b);
  friend bool operator==(Extended a, Extended b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }

 private:
  constexpr Extended(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) {
      SignExponent_ = negative ? 0x8000 : 0;
      return;
    }
    const int shift = LeadingZeros(magnitude);
    SignExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) + FieldOffset - shift);
    Significand_ = magnitude << shift;
  }
  static constexpr std::uint16_t SpecialBits(bool negative) {
    return negative ? 0xFFFF : SpecialExponent;
  }

  std::uint16_t SignExponent_ = 0;
  std::uint64_t Significand_ = 0;
};

}  // namespace zentharo
