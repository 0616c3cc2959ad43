#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "numbers/portable_bits.h"

// Unsigned and signed 128-bit integers of two 64-bit halves, with the operations of the built-in
// integer types: arithmetic wraps modulo 2^128, division truncates toward zero, a shift count
// lies in [0, 128). They are written in standard C++ alone, so that every compiler and every
// word size (a 32-bit build too) computes the same bits. Also the 256-bit product the extended
// functions need.

namespace zentharo {

class U128;
class I128;

// The quotient and remainder of one division.
template <typename Integer>
struct QuotientAndRemainder {
  Integer Quotient{};
  Integer Remainder{};
};

// The full product of two 64-bit numbers.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b);
// dividend / divisor and dividend % divisor (divisor not 0) in one division.
constexpr QuotientAndRemainder<U128> DivideWithRemainder(U128 dividend, U128 divisor);
constexpr QuotientAndRemainder<I128> DivideWithRemainder(I128 dividend, I128 divisor);

// The compound assignments, increments and decrements of an integer class, from its binary
// operators. A base of U128 and I128, so that argument-dependent lookup finds them.
template <typename Integer>
class IntegerAssignments {
 public:
  friend constexpr Integer& operator+=(Integer& a, Integer b) { return a = a + b; }
  friend constexpr Integer& operator-=(Integer& a, Integer b) { return a = a - b; }
  friend constexpr Integer& operator*=(Integer& a, Integer b) { return a = a * b; }
  friend constexpr Integer& operator/=(Integer& a, Integer b) { return a = a / b; }
  friend constexpr Integer& operator%=(Integer& a, Integer b) { return a = a % b; }
  friend constexpr Integer& operator&=(Integer& a, Integer b) { return a = a & b; }
  friend constexpr Integer& operator|=(Integer& a, Integer b) { return a = a | b; }
  friend constexpr Integer& operator^=(Integer& a, Integer b) { return a = a ^ b; }
  friend constexpr Integer& operator<<=(Integer& a, int shift) { return a = a << shift; }
  friend constexpr Integer& operator>>=(Integer& a, int shift) { return a = a >> shift; }
  friend constexpr Integer& operator++(Integer& a) { return a += 1; }
  friend constexpr Integer& operator--(Integer& a) { return a -= 1; }
  friend constexpr Integer operator++(Integer& a, int) {
    const Integer before = a;
    a += 1;
    return before;
  }
  friend constexpr Integer operator--(Integer& a, int) {
    const Integer before = a;
    a -= 1;
    return before;
  }
};

class U128 : public IntegerAssignments<U128> {
 public:
  constexpr U128() = default;
  // Any integer, as the built-in conversion takes it: a negative one modulo 2^128.
  template <std::integral Integer>
  constexpr U128(Integer value)  // NOLINT(google-explicit-constructor): exact, like a literal
      : Low_(static_cast<std::uint64_t>(value)),
        High_(std::is_signed_v<Integer> && value < 0 ? ~std::uint64_t{0} : 0) {}

  static constexpr U128 FromHalves(std::uint64_t high, std::uint64_t low) {
    U128 value;
    value.High_ = high;
    value.Low_ = low;
    return value;
  }
  constexpr std::uint64_t High() const { return High_; }
  constexpr std::uint64_t Low() const { return Low_; }

  // To a narrower integer the low bits, as the built-in conversion; to bool whether it is not 0.
  template <std::integral Integer>
  explicit constexpr operator Integer() const {
    if constexpr (std::is_same_v<Integer, bool>) {
      return (High_ | Low_) != 0;
    } else {
      return static_cast<Integer>(Low_);
    }
  }

  friend constexpr bool operator==(U128 a, U128 b) {
    return a.Low_ == b.Low_ && a.High_ == b.High_;
  }
  friend constexpr std::strong_ordering operator<=>(U128 a, U128 b) {
    return a.High_ != b.High_ ? a.High_ <=> b.High_ : a.Low_ <=> b.Low_;
  }

  friend constexpr U128 operator+(U128 a, U128 b) {
    const std::uint64_t low = a.Low_ + b.Low_;
    return FromHalves(a.High_ + b.High_ + (low < a.Low_ ? 1 : 0), low);
  }
  friend constexpr U128 operator-(U128 a, U128 b) {
    return FromHalves(a.High_ - b.High_ - (a.Low_ < b.Low_ ? 1 : 0), a.Low_ - b.Low_);
  }
  friend constexpr U128 operator-(U128 a) { return U128{} - a; }
  // The low 128 bits of the product: the high halves meet only in bits 128 and up.
  friend constexpr U128 operator*(U128 a, U128 b) {
    const U128 low = Multiply(a.Low_, b.Low_);
    return FromHalves(low.High_ + a.High_ * b.Low_ + a.Low_ * b.High_, low.Low_);
  }
  friend constexpr U128 operator/(U128 a, U128 b) { return DivideWithRemainder(a, b).Quotient; }
  friend constexpr U128 operator%(U128 a, U128 b) { return DivideWithRemainder(a, b).Remainder; }

  friend constexpr U128 operator~(U128 a) { return FromHalves(~a.High_, ~a.Low_); }
  friend constexpr U128 operator&(U128 a, U128 b) {
    return FromHalves(a.High_ & b.High_, a.Low_ & b.Low_);
  }
  friend constexpr U128 operator|(U128 a, U128 b) {
    return FromHalves(a.High_ | b.High_, a.Low_ | b.Low_);
  }
  friend constexpr U128 operator^(U128 a, U128 b) {
    return FromHalves(a.High_ ^ b.High_, a.Low_ ^ b.Low_);
  }
  // A shift by 1 and then by 63 - shift moves the bits crossing the halves without a shift by
  // 64, which C++ leaves undefined, when shift is 0.
  friend constexpr U128 operator<<(U128 a, int shift) {
    if (shift >= 64) return FromHalves(a.Low_ << (shift - 64), 0);
    return FromHalves((a.High_ << shift) | ((a.Low_ >> 1) >> (63 - shift)), a.Low_ << shift);
  }
  friend constexpr U128 operator>>(U128 a, int shift) {
    if (shift >= 64) return FromHalves(0, a.High_ >> (shift - 64));
    return FromHalves(a.High_ >> shift, (a.Low_ >> shift) | ((a.High_ << 1) << (63 - shift)));
  }

 private:
  std::uint64_t Low_ = 0;
  std::uint64_t High_ = 0;
};

// Two's complement in a U128: addition, subtraction, multiplication and the bit operations are
// those of the unsigned bits; comparison, division and the right shift read the sign.
class I128 : public IntegerAssignments<I128> {
 public:
  constexpr I128() = default;
  template <std::integral Integer>
  constexpr I128(Integer value)  // NOLINT(google-explicit-constructor): exact, like a literal
      : Bits_(value) {}
  // The same bits read as signed, as the built-in conversion does.
  explicit constexpr I128(U128 bits) : Bits_(bits) {}
  explicit constexpr operator U128() const { return Bits_; }
  template <std::integral Integer>
  explicit constexpr operator Integer() const {
    return static_cast<Integer>(Bits_);
  }

  friend constexpr bool operator==(I128 a, I128 b) { return a.Bits_ == b.Bits_; }
  friend constexpr std::strong_ordering operator<=>(I128 a, I128 b) {
    const auto aHigh = static_cast<std::int64_t>(a.Bits_.High());
    const auto bHigh = static_cast<std::int64_t>(b.Bits_.High());
    return aHigh != bHigh ? aHigh <=> bHigh : a.Bits_.Low() <=> b.Bits_.Low();
  }

  friend constexpr I128 operator+(I128 a, I128 b) { return I128(a.Bits_ + b.Bits_); }
  friend constexpr I128 operator-(I128 a, I128 b) { return I128(a.Bits_ - b.Bits_); }
  friend constexpr I128 operator-(I128 a) { return I128(-a.Bits_); }
  friend constexpr I128 operator*(I128 a, I128 b) { return I128(a.Bits_ * b.Bits_); }
  friend constexpr I128 operator/(I128 a, I128 b) { return DivideWithRemainder(a, b).Quotient; }
  friend constexpr I128 operator%(I128 a, I128 b) { return DivideWithRemainder(a, b).Remainder; }

  friend constexpr I128 operator~(I128 a) { return I128(~a.Bits_); }
  friend constexpr I128 operator&(I128 a, I128 b) { return I128(a.Bits_ & b.Bits_); }
  friend constexpr I128 operator|(I128 a, I128 b) { return I128(a.Bits_ | b.Bits_); }
  friend constexpr I128 operator^(I128 a, I128 b) { return I128(a.Bits_ ^ b.Bits_); }
  friend constexpr I128 operator<<(I128 a, int shift) { return I128(a.Bits_ << shift); }
  // Copies of the sign bit come in from the left, as C++20 defines it for the built-in types.
  friend constexpr I128 operator>>(I128 a, int shift) {
    const auto high = static_cast<std::int64_t>(a.Bits_.High());
    if (shift >= 64) {
      return I128(U128::FromHalves(static_cast<std::uint64_t>(high >> 63),
                                   static_cast<std::uint64_t>(high >> (shift - 64))));
    }
    const U128 logical = a.Bits_ >> shift;
    return I128(U128::FromHalves(static_cast<std::uint64_t>(high >> shift), logical.Low()));
  }

 private:
  U128 Bits_;
};

// Four products of 32-bit halves. The middle sum cannot overflow: a0 * b1 <= (2^32 - 1)^2, and
// the two terms added to it are below 2^32 each.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t Mask = 0xFFFFFFFF;
  const std::uint64_t a0 = a & Mask;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & Mask;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t low = a0 * b0;
  const std::uint64_t middle = (low >> 32) + ((a1 * b0) & Mask) + a0 * b1;
  return U128::FromHalves(a1 * b1 + ((a1 * b0) >> 32) + (middle >> 32),
                          (middle << 32) | (low & Mask));
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient fits 64 bits: long
// division in base 2^32 of the dividend's four digits by the divisor's leading two, after a shift
// that sets the divisor's top bit, so that each estimated digit is at most two too large
// (Knuth's algorithm D).
constexpr QuotientAndRemainder<std::uint64_t> DivideHalves(std::uint64_t high, std::uint64_t low,
                                                           std::uint64_t divisor) {
  constexpr std::uint64_t Base = std::uint64_t{1} << 32;
  constexpr std::uint64_t Mask = Base - 1;
  const int shift = LeadingZeros(divisor);
  divisor <<= shift;
  const std::uint64_t divisor1 = divisor >> 32;
  const std::uint64_t divisor0 = divisor & Mask;
  const std::uint64_t top = (high << shift) | ((low >> 1) >> (63 - shift));
  low <<= shift;
  const std::uint64_t digit1 = low >> 32;
  const std::uint64_t digit0 = low & Mask;
  // One quotient digit of (rest * 2^32 + digit) / divisor, for rest < divisor.
  const auto quotientDigit = [&](std::uint64_t rest, std::uint64_t digit) {
    std::uint64_t estimate = rest / divisor1;
    std::uint64_t estimateRest = rest - estimate * divisor1;
    while (estimate >= Base || estimate * divisor0 > ((estimateRest << 32) | digit)) {
      --estimate;
      estimateRest += divisor1;
      if (estimateRest >= Base) break;
    }
    return estimate;
  };
  // Each partial remainder is below the divisor; the wrapped 64-bit arithmetic gives it exactly.
  const std::uint64_t quotient1 = quotientDigit(top, digit1);
  const std::uint64_t rest = (top << 32) + digit1 - quotient1 * divisor;
  const std::uint64_t quotient0 = quotientDigit(rest, digit0);
  const std::uint64_t remainder = (rest << 32) + digit0 - quotient0 * divisor;
  return {(quotient1 << 32) | quotient0, remainder >> shift};
}

constexpr QuotientAndRemainder<U128> DivideWithRemainder(U128 dividend, U128 divisor) {
  const std::uint64_t high = dividend.High();
  const std::uint64_t low = dividend.Low();
  if (divisor.High() == 0) {
    const std::uint64_t small = divisor.Low();
    if (high == 0) return {low / small, low % small};
    // The high half's quotient first (0 when the whole quotient fits 64 bits); its remainder
    // leads the low half's division.
    std::uint64_t quotientHigh = 0;
    std::uint64_t rest = high;
    if (high >= small) {
      quotientHigh = high / small;
      rest = high % small;
    }
    const auto lowDigit = DivideHalves(rest, low, small);
    return {U128::FromHalves(quotientHigh, lowDigit.Quotient), lowDigit.Remainder};
  }
  // A divisor of 65 bits or more leaves a quotient of 64 bits at most. Dividing half the
  // dividend (so that it is below 2^127) by the divisor's top 64 bits, with its top bit set,
  // estimates it: the estimate, shifted into place, is the quotient or one more; one less than
  // it is the quotient or one less, which one comparison settles.
  const int shift = LeadingZeros(divisor.High());
  const std::uint64_t divisorTop = (divisor << shift).High();
  const U128 half = dividend >> 1;
  std::uint64_t quotient =
      DivideHalves(half.High(), half.Low(), divisorTop).Quotient >> (63 - shift);
  if (quotient != 0) --quotient;
  U128 remainder = dividend - divisor * quotient;
  if (remainder >= divisor) {
    ++quotient;
    remainder -= divisor;
  }
  return {quotient, remainder};
}

// The quotient's sign is the product of the signs, the remainder's that of the dividend: C++'s
// truncation toward zero.
constexpr QuotientAndRemainder<I128> DivideWithRemainder(I128 dividend, I128 divisor) {
  const bool negativeDividend = dividend < 0;
  const bool negativeDivisor = divisor < 0;
  const auto magnitude = [](I128 value, bool negative) {
    return negative ? -static_cast<U128>(value) : static_cast<U128>(value);
  };
  const auto [quotient, remainder] = DivideWithRemainder(magnitude(dividend, negativeDividend),
                                                         magnitude(divisor, negativeDivisor));
  return {I128(negativeDividend != negativeDivisor ? -quotient : quotient),
          I128(negativeDividend ? -remainder : remainder)};
}

constexpr int LeadingZeros(U128 value) {
  return value.High() != 0 ? LeadingZeros(value.High()) : 64 + LeadingZeros(value.Low());
}

// A 256-bit product as its two halves.
struct U256 {
  U128 High = 0;
  U128 Low = 0;
};

// Schoolbook multiplication in 32-bit digits, a row per digit of a: a digit product plus a digit
// of the row above plus the carry is at most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1.
constexpr U256 Multiply(U128 a, U128 b) {
  constexpr std::uint64_t Mask = 0xFFFFFFFF;
  const std::array<std::uint64_t, 4> x = {a.Low() & Mask, a.Low() >> 32, a.High() & Mask,
                                          a.High() >> 32};
  const std::array<std::uint64_t, 4> y = {b.Low() & Mask, b.Low() >> 32, b.High() & Mask,
                                          b.High() >> 32};
  std::array<std::uint64_t, 8> digits{};
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const std::uint64_t sum = x[i] * y[j] + digits[i + j] + carry;
      digits[i + j] = sum & Mask;
      carry = sum >> 32;
    }
    digits[i + 4] = carry;
  }
  const auto word = [&](std::size_t low) { return digits[low] | (digits[low + 1] << 32); };
  U256 product;
  product.High = U128::FromHalves(word(6), word(4));
  product.Low = U128::FromHalves(word(2), word(0));
  return product;
}

// floor(value / 2^shift) of a 256-bit value, for 0 <= shift < 256, when it fits 128 bits.
constexpr U128 ShiftRight(U256 value, int shift) {
  if (shift == 0) return value.Low;
  if (shift < 128) return (value.High << (128 - shift)) | (value.Low >> shift);
  return value.High >> (shift - 128);
}

}  // namespace zentharo
