#include "numbers/extended.h"

#include <cstdint>

namespace zentharo {

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr int MinimumExponent = 1 - Extended::FieldOffset;  // of the smallest denormal's bit

// m >> shift, with every bit shifted out or-ed into bit 0 of the result.
U128 ShiftRightSticky(U128 m, int shift) {
  if (shift <= 0) return m;
  if (shift >= 128) return m != 0 ? 1 : 0;
  const bool lost = (m & ((U128{1} << shift) - 1)) != 0;
  return (m >> shift) | (lost ? 1 : 0);
}

// A finite value as a whole number times a power of two.
struct Parts {
  bool Negative = false;
  std::uint64_t Significand = 0;
  int Exponent = 0;
};

Parts Split(Extended value) {
  return {value.Negative(), value.Significand(), value.Exponent()};
}

// A binary format of `Precision` significand bits (the leading one implicit in the encoding)
// whose smallest denormal is 2^MinimumExponent and whose exponent field is `ExponentBits` wide.
template <int Precision, int MinimumExponent, int ExponentBits>
std::uint64_t RoundToFormat(Extended value) {
  const std::uint64_t signBit =
      value.Negative() ? std::uint64_t{1} << (Precision - 1 + ExponentBits) : 0;
  const std::uint64_t special = ((std::uint64_t{1} << ExponentBits) - 1) << (Precision - 1);
  if (value.IsNaN()) return special | (std::uint64_t{1} << (Precision - 2));
  if (value.IsInfinite()) return signBit | special;
  std::uint64_t significand = value.Significand();
  if (significand == 0) return signBit;
  int exponent = value.Exponent();
  const int shift = LeadingZeros(significand);
  significand <<= shift;
  exponent -= shift;
  // The target's last bit, and how far below it the extended value's last bit lies.
  int last = exponent + 64 - Precision;
  if (last < MinimumExponent) last = MinimumExponent;
  const int drop = last - exponent;
  std::uint64_t m = 0;
  if (drop < 64) {
    m = significand >> drop;
    const std::uint64_t rest = significand << (64 - drop);  // drop > 0: Precision < 64
    if (rest > TopBit || (rest == TopBit && (m & 1) != 0)) ++m;
  } else if (drop == 64 && significand > TopBit) {
    m = 1;  // above half the smallest denormal
  }
  if (m >> Precision != 0) {
    m >>= 1;
    ++last;
  }
  const std::uint64_t hidden = std::uint64_t{1} << (Precision - 1);
  if (m < hidden) return signBit | m;
  const int biased = last - MinimumExponent + 1;
  const auto field = static_cast<std::uint64_t>(biased);
  if (field >= (std::uint64_t{1} << ExponentBits) - 1) return signBit | special;
  return signBit | (field << (Precision - 1)) | (m - hidden);
}

// The finite value of a double or single: bits split into field and fraction.
template <int Precision, int MinimumExponent, int ExponentBits, typename Bits>
Extended FromFormat(Bits bits) {
  const bool negative = (bits >> (Precision - 1 + ExponentBits)) != 0;
  const Bits fractionMask = (Bits{1} << (Precision - 1)) - 1;
  const auto field = static_cast<int>((bits >> (Precision - 1)) & ((Bits{1} << ExponentBits) - 1));
  const Bits fraction = bits & fractionMask;
  if (field == (1 << ExponentBits) - 1)
    return fraction == 0 ? Extended::Infinity(negative) : Extended::NaN();
  if (field == 0) return Extended::Round(negative, fraction, MinimumExponent);
  return Extended::Round(negative, fraction | (fractionMask + 1), MinimumExponent + field - 1);
}

}  // namespace

Extended Extended::Round(bool negative, U128 m, int exponent) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (m == 0) return FromBits(sign, 0);
  // Leading bit to bit 127; the significand is then the high half.
  const int shift = LeadingZeros(m);
  m <<= shift;
  exponent -= shift;
  int last = exponent + 64;  // the power of two of the significand's last bit
  if (last < MinimumExponent) {
    m = ShiftRightSticky(m, MinimumExponent - last);
    last = MinimumExponent;
  }
  auto significand = static_cast<std::uint64_t>(m >> 64);
  const auto rest = static_cast<std::uint64_t>(m);
  if (rest > TopBit || (rest == TopBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = TopBit;
      ++last;
    }
  }
  if (significand == 0) return FromBits(sign, 0);
  const int field = (significand & TopBit) != 0 ? last + FieldOffset : 0;
  if (field >= SpecialExponent) return Infinity(negative);
  return FromBits(static_cast<std::uint16_t>(sign | field), significand);
}

Extended::Extended(float value)
    : Extended(FromFormat<24, -149, 8>(BitCast<std::uint32_t>(value))) {}
Extended::Extended(double value)
    : Extended(FromFormat<53, -1074, 11>(BitCast<std::uint64_t>(value))) {}

double Extended::ToDouble() const {
  return BitCast<double>(RoundToFormat<53, -1074, 11>(*this));
}

float Extended::ToFloat() const {
  return BitCast<float>(static_cast<std::uint32_t>(RoundToFormat<24, -149, 8>(*this)));
}

Extended operator+(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsInfinite() && b.IsInfinite() && a.Negative() != b.Negative()) return Extended::NaN();
    return a.IsInfinite() ? a : b;
  }
  if (a.IsZero() && b.IsZero()) return a.Negative() && b.Negative() ? a : Extended();
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  Parts x = Split(a);
  Parts y = Split(b);
  if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand)) {
    const Parts swap = x;
    x = y;
    y = swap;
  }
  // 62 bits below each significand leave room for the carry; the smaller operand's lost bits
  // stay as a sticky bit far below the rounding position.
  const U128 larger = U128{x.Significand} << 62;
  const U128 smaller = ShiftRightSticky(U128{y.Significand} << 62, x.Exponent - y.Exponent);
  if (x.Negative == y.Negative)
    return Extended::Round(x.Negative, larger + smaller, x.Exponent - 62);
  if (larger == smaller) return {};
  return Extended::Round(x.Negative, larger - smaller, x.Exponent - 62);
}

Extended operator*(Extended a, Extended b) {
  const bool negative = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInfinite() || b.IsInfinite()) {
    if (a.IsZero() || b.IsZero()) return Extended::NaN();
    return Extended::Infinity(negative);
  }
  const Parts x = Split(a);
  const Parts y = Split(b);
  return Extended::Round(negative, U128{x.Significand} * y.Significand, x.Exponent + y.Exponent);
}

Extended operator/(Extended a, Extended b) {
  const bool negative = a.Negative() != b.Negative();
  if (a.IsNaN() || b.IsNaN()) return Extended::NaN();
  if (a.IsInfinite()) return b.IsInfinite() ? Extended::NaN() : Extended::Infinity(negative);
  if (b.IsInfinite()) return Extended::Round(negative, 0, 0);
  if (b.IsZero()) return a.IsZero() ? Extended::NaN() : Extended::Infinity(negative);
  if (a.IsZero()) return Extended::Round(negative, 0, 0);
  Parts x = Split(a);
  Parts y = Split(b);
  const int xShift = LeadingZeros(x.Significand);
  const int yShift = LeadingZeros(y.Significand);
  x.Significand <<= xShift;
  y.Significand <<= yShift;
  // A quotient of 64 bits exactly, then two more bits and the sticky bit from the remainder:
  // four times a remainder below the divisor holds it at most three times.
  const int scale = x.Significand >= y.Significand ? 63 : 64;
  const auto [quotient, remainder] =
      DivideWithRemainder(U128{x.Significand} << scale, y.Significand);
  U128 rest = remainder << 2;
  int extra = 0;
  for (; rest >= y.Significand; ++extra) rest -= y.Significand;
  const U128 m = (quotient << 3) | (U128{extra} << 1) | (rest != 0 ? 1 : 0);
  return Extended::Round(negative, m, (x.Exponent - xShift) - (y.Exponent - yShift) - scale - 3);
}

std::partial_ordering operator<=>(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
  // Field and significand read as one number order the magnitudes, denormals included.
  const auto key = [](Extended v) {
    if (v.IsZero()) return I128{0};
    const I128 magnitude = (I128{v.ExponentField()} << 64) | v.Significand();
    return v.Negative() ? -magnitude : magnitude;
  };
  return key(a) <=> key(b);
}

}  // namespace zentharo
