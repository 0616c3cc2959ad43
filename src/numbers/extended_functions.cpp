#include "numbers/extended_functions.h"

#include <array>
#include <cstdint>

#include "numbers/wide_integer.h"

// Both functions work in 128-bit fixed point (value * 2^127, "Q127") and in a wide floating form
// (a 128-bit significand and an exponent); every step truncates by at most one unit of its last
// place, so the results carry a relative error below 2^-104 before the final rounding (the power's
// error comes mostly from ln base times an exponent of up to 2^14).

namespace zentharo {

namespace {

constexpr int FixedBits = 127;
constexpr U128 One = U128{1} << FixedBits;

// floor(ln 2 * 2^127).
constexpr U128 Ln2 = (U128{0x58B90BFBE8E7BCD5} << 64) | 0xE4F1D9CC01F97B57;

// a * b / 2^bits, truncated.
constexpr U128 MultiplyFixed(U128 a, U128 b, int bits = FixedBits) {
  return ShiftRight(Multiply(a, b), bits);
}

// sig * 2^exponent with the leading bit of sig at bit 127, or sig == 0.
struct Wide {
  bool Negative = false;
  U128 Significand = 0;
  int Exponent = 0;
};

Wide Normalized(bool negative, U128 significand, int exponent) {
  if (significand == 0) return {negative, 0, 0};
  const int shift = LeadingZeros(significand);
  return {negative, significand << shift, exponent - shift};
}

// The top 128 bits of the product of two normalized values.
Wide MultiplyWide(const Wide& a, const Wide& b) {
  const U256 product = Multiply(a.Significand, b.Significand);
  const bool high = (product.High >> 127) != 0;
  const U128 top = high ? product.High : ShiftRight(product, 127);
  return {a.Negative != b.Negative, top, a.Exponent + b.Exponent + (high ? 128 : 127)};
}

Wide AddWide(Wide a, Wide b) {
  if (b.Significand == 0) return a;
  if (a.Significand == 0) return b;
  if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) {
    const Wide swap = a;
    a = b;
    b = swap;
  }
  const U128 larger = a.Significand >> 1;
  const int distance = a.Exponent - b.Exponent + 1;
  const U128 smaller = distance >= 128 ? 0 : b.Significand >> distance;
  const U128 sum = a.Negative == b.Negative ? larger + smaller : larger - smaller;
  return Normalized(a.Negative, sum, a.Exponent + 1);
}

// a + b for b of a's sign and smaller, with a sticky bit in bit 0 that is set when `below` says a
// positive part lies under both or when bits of b are shifted out.
Wide AddBelow(const Wide& a, const Wide& b, bool below) {
  const U128 larger = a.Significand >> 1;
  bool sticky = below || (a.Significand & 1) != 0;
  U128 smaller = 0;
  if (b.Significand != 0) {
    const int distance = a.Exponent - b.Exponent + 1;
    if (distance >= 128) {
      sticky = true;
    } else {
      smaller = b.Significand >> distance;
      sticky = sticky || (b.Significand & ((U128{1} << distance) - 1)) != 0;
    }
  }
  Wide sum = Normalized(a.Negative, larger + smaller, a.Exponent + 1);
  sum.Significand |= sticky ? 1 : 0;
  return sum;
}

// ln 2^k * m for 1/sqrt 2 <= m < sqrt 2 as k ln 2 + 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172:
// atanh(s) = s * (1 + z/3 + z^2/5 + ...), z = s^2 < 0.0295, whose terms from the 28th on are below
// 2^-140.
constexpr int AtanhTerms = 28;

constexpr std::array<U128, AtanhTerms> MakeOddReciprocals() {
  std::array<U128, AtanhTerms> reciprocals{};
  for (int n = 0; n < AtanhTerms; ++n) reciprocals[n] = One / static_cast<unsigned>(2 * n + 1);
  return reciprocals;
}

constexpr std::array<U128, AtanhTerms> OddReciprocals = MakeOddReciprocals();

// floor(sqrt 2 * 2^63): significands above it are read as m / 2 with one more power of two.
constexpr std::uint64_t SquareRootOfTwo = 0xB504F333F9DE6484;

// ln of sig * 2^exponent (sig > 0) in the wide form.
Wide LogarithmWide(std::uint64_t significand, int exponent) {
  const int shift = LeadingZeros(significand);
  significand <<= shift;
  int power = exponent - shift + 63;  // value = (significand / 2^63) * 2^power
  int fractionBits = 63;
  if (significand > SquareRootOfTwo) {
    fractionBits = 64;
    ++power;
  }
  // s = (sig - 2^f) / (sig + 2^f): the numerator exactly, normalized, over the denominator.
  const U128 unit = U128{1} << fractionBits;
  const bool below = U128{significand} < unit;
  const auto numerator =
      static_cast<std::uint64_t>(below ? unit - significand : significand - unit);
  const U128 denominator = unit + significand;
  Wide logarithm;
  if (numerator != 0) {
    const int numeratorShift = LeadingZeros(numerator);
    const U128 dividend = U128{numerator << numeratorShift} << 64;
    const auto [high, highRest] = DivideWithRemainder(dividend, denominator);
    const auto [low, lowRest] = DivideWithRemainder(highRest << 62, denominator);
    const U128 s = (high << 62) | low;  // |s| = s * 2^-(126 + numeratorShift)
    const bool sInexact = lowRest != 0;
    // z = s^2 in Q127, and the series less its first term.
    const U128 z = ShiftRight(Multiply(s, s), 125 + 2 * numeratorShift);
    U128 series = OddReciprocals[AtanhTerms - 1];
    for (int n = AtanhTerms - 2; n >= 1; --n) series = MultiplyFixed(series, z) + OddReciprocals[n];
    const U128 tail = MultiplyFixed(series, z);
    const Wide twoS = Normalized(below, s, -(126 + numeratorShift) + 1);
    const Wide tailTerm =
        tail != 0 ? MultiplyWide(twoS, Normalized(false, tail, -FixedBits)) : Wide{below, 0, 0};
    // Every step truncates, so the true value is larger in magnitude whenever a step dropped
    // something; a tail below the fixed point's resolution is still positive.
    logarithm = AddBelow(twoS, tailTerm, sInexact || tail == 0);
  }
  if (power == 0) return logarithm;
  const Wide count = Normalized(power < 0, static_cast<U128>(power < 0 ? -power : power), 0);
  return AddWide(MultiplyWide(count, Normalized(false, Ln2, -FixedBits)), logarithm);
}

// e^r for 0 <= r < ln 2 (Q127), in Q127: e^(r / 256) by its Taylor series, whose terms from the
// 14th on are below 2^-130, squared eight times.
constexpr int ExpTerms = 14;

constexpr std::array<U128, ExpTerms> MakeFactorialReciprocals() {
  std::array<U128, ExpTerms> reciprocals{};
  std::uint64_t factorial = 1;
  for (int n = 0; n < ExpTerms; ++n) {
    if (n > 1) factorial *= static_cast<std::uint64_t>(n);
    reciprocals[n] = One / factorial;
  }
  return reciprocals;
}

constexpr std::array<U128, ExpTerms> FactorialReciprocals = MakeFactorialReciprocals();

U128 ExpFixed(U128 r) {
  constexpr int Halvings = 8;
  // r read with eight more fraction bits is r / 256.
  U128 series = FactorialReciprocals[ExpTerms - 1];
  for (int n = ExpTerms - 2; n >= 0; --n) {
    series = MultiplyFixed(series, r, FixedBits + Halvings) + FactorialReciprocals[n];
  }
  for (int i = 0; i < Halvings; ++i) series = MultiplyFixed(series, series);
  return series;
}

// Exponents y of e^y at or beyond 2^14 give 0 or infinity: e^-16384 is far below half the
// smallest denormal (2^-16446), e^16384 past the largest value (below 2^16384).
constexpr int ExponentRangeBits = 14;
// y in fixed point with this many fraction bits fits a signed 128-bit integer.
constexpr int YBits = 112;

Extended ExpOfWide(const Wide& y) {
  if (y.Significand == 0) return {1};
  if (y.Exponent + 128 > ExponentRangeBits) return y.Negative ? Extended() : Extended::Infinity();
  const int drop = -(y.Exponent + YBits);
  const U128 magnitude = drop >= 128 ? 0 : y.Significand >> drop;
  const I128 fixedY = y.Negative ? -static_cast<I128>(magnitude) : static_cast<I128>(magnitude);
  // y = k ln 2 + r with 0 <= r < ln 2; r in Q127 is formed modulo 2^128, which is exact since
  // the true r fits.
  const auto ln2Y = static_cast<I128>(Ln2 >> (FixedBits - YBits));
  // The quotient truncated toward zero, then down to the floor.
  const auto [quotient, rest] = DivideWithRemainder(fixedY, ln2Y);
  I128 k = rest < 0 ? quotient - 1 : quotient;
  const auto remainder = [&](I128 count) {
    return static_cast<I128>((static_cast<U128>(fixedY) << (FixedBits - YBits)) -
                             static_cast<U128>(count) * Ln2);
  };
  I128 r = remainder(k);
  while (r < 0) r = remainder(--k);
  while (r >= static_cast<I128>(Ln2)) r = remainder(++k);
  return Extended::Round(false, ExpFixed(static_cast<U128>(r)), static_cast<int>(k) - FixedBits);
}

}  // namespace

Extended NaturalLogarithm(Extended value) {
  if (value.IsNaN()) return Extended::NaN();
  if (value.IsZero()) return Extended::Infinity(true);
  if (value.Negative()) return Extended::NaN();
  if (value.IsInfinite()) return value;
  const Wide logarithm = LogarithmWide(value.Significand(), value.Exponent());
  return Extended::Round(logarithm.Negative, logarithm.Significand, logarithm.Exponent);
}

Extended Power(float base, Extended exponent) {
  const Extended wideBase(base);
  if (!(wideBase > Extended()) || wideBase.IsInfinite() || exponent.IsNaN()) {
    return Extended::NaN();
  }
  if (wideBase == Extended(1)) return {1};
  if (exponent.IsZero()) return {1};
  const bool growing = (wideBase > Extended(1)) != exponent.Negative();
  if (exponent.IsInfinite()) return growing ? Extended::Infinity() : Extended();
  const Wide logarithm = LogarithmWide(wideBase.Significand(), wideBase.Exponent());
  const Wide x = Normalized(exponent.Negative(), exponent.Significand(), exponent.Exponent());
  return ExpOfWide(MultiplyWide(x, logarithm));
}

}  // namespace zentharo
