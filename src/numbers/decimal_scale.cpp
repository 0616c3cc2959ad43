#include "numbers/decimal_scale.h"

#include <array>
#include <cstdint>

#include "numbers/wide_integer.h"

namespace zentharo {

namespace {

// The powers of five that fit 64 bits: 5^27 < 2^63.
constexpr int SmallFivePowers = 27;

constexpr std::array<std::uint64_t, SmallFivePowers + 1> MakeFivePowers() {
  std::array<std::uint64_t, SmallFivePowers + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 5;
  }
  return powers;
}

constexpr std::array<std::uint64_t, SmallFivePowers + 1> FivePowers = MakeFivePowers();

// Beyond these scales every mantissa from 1 to 2^64 - 1 gives an infinity (10^4933 is past the
// largest extended value) or 0 (2^64 * 10^-4971 is below half the smallest denormal).
constexpr int InfiniteFrom = 4933;
constexpr int ZeroFrom = -4971;

// A whole number in 32-bit limbs, lowest first, large enough for 2^65 * 5^4970.
class BigNumber {
 public:
  static constexpr int Capacity = 370;

  explicit BigNumber(std::uint64_t value) {
    Limbs_[0] = static_cast<std::uint32_t>(value);
    Limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    Size_ = Limbs_[1] != 0 ? 2 : 1;
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < Size_; ++i) {
      const std::uint64_t product = std::uint64_t{Limbs_[i]} * factor + carry;
      Limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) Limbs_[Size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfFive(int power) {
    constexpr int Step = 13;  // 5^13 < 2^32
    for (; power >= Step; power -= Step) Multiply(static_cast<std::uint32_t>(FivePowers[Step]));
    if (power > 0) Multiply(static_cast<std::uint32_t>(FivePowers[power]));
  }

  int Bits() const {
    return (Size_ - 1) * 32 + 64 - LeadingZeros(std::uint64_t{Limbs_[Size_ - 1]});
  }

  bool Bit(int index) const { return ((Limbs_[index / 32] >> (index % 32)) & 1) != 0; }

  // The bits from `low` upwards (at most 128 of them), and whether any bit below `low` is set.
  U128 BitsFrom(int low, bool& lowerSet) const {
    U128 value = 0;
    for (int i = Bits() - 1; i >= low; --i) value = (value << 1) | (Bit(i) ? 1 : 0);
    lowerSet = false;
    for (int i = 0; i < low && !lowerSet; ++i) lowerSet = Bit(i);
    return value;
  }

  void ShiftLeft(int shift) {
    const int limbs = shift / 32;
    const int bits = shift % 32;
    Limbs_[Size_] = 0;
    for (int i = Size_; i >= 0; --i) {
      std::uint32_t limb = Limbs_[i] << bits;
      if (bits != 0 && i > 0) limb |= Limbs_[i - 1] >> (32 - bits);
      Limbs_[i + limbs] = limb;
    }
    for (int i = 0; i < limbs; ++i) Limbs_[i] = 0;
    Size_ += limbs + 1;
    Trim();
  }

  // Subtracts `other` when it is not larger; says whether it did.
  bool SubtractIfNotBelow(const BigNumber& other) {
    if (Compare(other) < 0) return false;
    std::int64_t borrow = 0;
    for (int i = 0; i < Size_; ++i) {
      const std::int64_t difference =
          std::int64_t{Limbs_[i]} - (i < other.Size_ ? std::int64_t{other.Limbs_[i]} : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      Limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
    return true;
  }

  bool IsZero() const { return Size_ == 1 && Limbs_[0] == 0; }

 private:
  int Compare(const BigNumber& other) const {
    if (Size_ != other.Size_) return Size_ < other.Size_ ? -1 : 1;
    for (int i = Size_ - 1; i >= 0; --i) {
      if (Limbs_[i] != other.Limbs_[i]) return Limbs_[i] < other.Limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  void Trim() {
    while (Size_ > 1 && Limbs_[Size_ - 1] == 0) --Size_;
  }

  std::array<std::uint32_t, Capacity> Limbs_{};
  int Size_ = 1;
};

// m * 10^scale = m * 5^scale * 2^scale for scale > 27.
Extended ScaleUpLarge(std::uint64_t mantissa, int scale) {
  BigNumber product(mantissa);
  product.MultiplyByPowerOfFive(scale);
  const int low = product.Bits() > 128 ? product.Bits() - 128 : 0;
  bool lowerSet = false;
  const U128 top = product.BitsFrom(low, lowerSet);
  return Extended::Round(false, top | (lowerSet ? 1 : 0), low + scale);
}

// m / (5^t * 2^t) for t > 27: 5^t has more than 64 bits, so m < 5^t, and a long division gives a
// quotient of 66 bits or more; the remainder becomes the sticky bit.
Extended ScaleDownLarge(std::uint64_t mantissa, int t) {
  BigNumber divisor(1);
  divisor.MultiplyByPowerOfFive(t);
  BigNumber remainder(mantissa);
  const int mantissaBits = 64 - LeadingZeros(mantissa);
  const int start = divisor.Bits() - mantissaBits - 1;  // m * 2^start < 5^t
  constexpr int QuotientSteps = 68;
  remainder.ShiftLeft(start);
  U128 quotient = 0;
  for (int i = 0; i < QuotientSteps; ++i) {
    remainder.ShiftLeft(1);
    quotient = (quotient << 1) | (remainder.SubtractIfNotBelow(divisor) ? 1 : 0);
  }
  const bool sticky = !remainder.IsZero();
  return Extended::Round(false, quotient | (sticky ? 1 : 0), -(start + QuotientSteps) - t);
}

// A value rounded to 64 bits: Significand * 2^Exponent with the leading bit at bit 63.
struct Rounded {
  std::uint64_t Significand = 0;
  int Exponent = 0;
};

// Rounds Significand + rest / 2^64 (in units of the last bit) to nearest, ties to even.
Rounded RoundUp(std::uint64_t significand, int exponent, bool above, bool half) {
  if (above || (half && (significand & 1) != 0)) {
    if (++significand == 0) return {std::uint64_t{1} << 63, exponent + 1};
  }
  return {significand, exponent};
}

// The reciprocal of a divisor with its leading bit at bit 63, floor((2^128 - 1) / d) - 2^64, which
// turns a division by d into two multiplications and a correction.
constexpr std::uint64_t ReciprocalOf(std::uint64_t divisor) {
  return static_cast<std::uint64_t>(~U128{0} / divisor);
}

constexpr std::array<std::uint64_t, SmallFivePowers + 1> MakeReciprocals() {
  std::array<std::uint64_t, SmallFivePowers + 1> reciprocals{};
  for (int t = 0; t <= SmallFivePowers; ++t) {
    reciprocals[t] = ReciprocalOf(FivePowers[t] << LeadingZeros(FivePowers[t]));
  }
  return reciprocals;
}

constexpr std::array<std::uint64_t, SmallFivePowers + 1> Reciprocals = MakeReciprocals();

// dividend / divisor for a divisor with its leading bit set and a dividend whose high half is
// below it (so the quotient fits 64 bits), by its reciprocal.
constexpr QuotientAndRemainder<std::uint64_t> DivideByInvariant(U128 dividend,
                                                                std::uint64_t divisor,
                                                                std::uint64_t reciprocal) {
  const auto high = static_cast<std::uint64_t>(dividend >> 64);
  const auto low = static_cast<std::uint64_t>(dividend);
  const U128 estimate = U128{reciprocal} * high + dividend;
  auto quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
  std::uint64_t remainder = low - quotient * divisor;
  if (remainder > static_cast<std::uint64_t>(estimate)) {
    --quotient;
    remainder += divisor;
  }
  if (remainder >= divisor) {
    ++quotient;
    remainder -= divisor;
  }
  return {quotient, remainder};
}

// m * 10^scale for |scale| <= 27, where 5^|scale| fits 63 bits: a 128-bit product, or one
// division whose quotient has exactly 64 bits and whose remainder decides the rounding.
Rounded ScaleSmall(std::uint64_t mantissa, int scale) {
  if (scale >= 0) {
    U128 product = U128{mantissa} * FivePowers[scale];
    const int shift = LeadingZeros(product);
    product <<= shift;
    const auto rest = static_cast<std::uint64_t>(product);
    constexpr std::uint64_t Half = std::uint64_t{1} << 63;
    return RoundUp(static_cast<std::uint64_t>(product >> 64), scale - shift + 64, rest > Half,
                   rest == Half);
  }
  const int t = -scale;
  const int mantissaShift = LeadingZeros(mantissa);
  const int divisorShift = LeadingZeros(FivePowers[t]);
  const std::uint64_t m = mantissa << mantissaShift;
  const std::uint64_t divisor = FivePowers[t] << divisorShift;
  // m / divisor lies in (1/2, 2): scaled by 2^64 or 2^63 the quotient lies in [2^63, 2^64).
  const int scaleBits = m < divisor ? 64 : 63;
  const U128 dividend = U128{m} << scaleBits;
  const auto [quotient, remainder] = DivideByInvariant(dividend, divisor, Reciprocals[t]);
  const std::uint64_t toHalf = divisor / 2;  // the divisor is even: it was shifted
  return RoundUp(quotient, divisorShift - mantissaShift - t - scaleBits, remainder > toHalf,
                 remainder == toHalf);
}

Extended ToExtended(Rounded value) {
  return Extended::FromBits(static_cast<std::uint16_t>(value.Exponent + Extended::FieldOffset),
                            value.Significand);
}

}  // namespace

Extended ScaleByPowerOfTen(std::uint64_t mantissa, int scale) {
  if (mantissa == 0) return {};
  if (scale >= InfiniteFrom) return Extended::Infinity();
  if (scale <= ZeroFrom) return {};
  if (scale >= -SmallFivePowers && scale <= SmallFivePowers) {
    return ToExtended(ScaleSmall(mantissa, scale));
  }
  if (scale > 0) return ScaleUpLarge(mantissa, scale);
  return ScaleDownLarge(mantissa, -scale);
}

double ScaleToDouble(std::uint64_t mantissa, int scale) {
  if (mantissa == 0 || scale < -SmallFivePowers || scale > SmallFivePowers) {
    return ScaleByPowerOfTen(mantissa, scale).ToDouble();
  }
  // The 64-bit value rounded again, to 53 bits; a double of the normal range is assembled
  // directly, anything else goes the general way. Going through Extended and ToDouble here gives
  // the same bits but costs a third more time on the typed numbers the benchmark measures.
  const Rounded wide = ScaleSmall(mantissa, scale);
  constexpr std::uint64_t Dropped = 0x7FF;
  constexpr std::uint64_t Half = 0x400;
  const std::uint64_t low = wide.Significand & Dropped;
  const Rounded rounded =
      RoundUp(wide.Significand >> 11, wide.Exponent + 11, low > Half, low == Half);
  std::uint64_t significand = rounded.Significand;
  int exponent = rounded.Exponent;
  if (significand >> 53 != 0) {  // 2^53 after the carry
    significand >>= 1;
    ++exponent;
  }
  const int biased = exponent + 52 + 1023;
  if (biased < 1 || biased > 2046) return ToExtended(wide).ToDouble();
  constexpr std::uint64_t Fraction = (std::uint64_t{1} << 52) - 1;
  return BitCast<double>((static_cast<std::uint64_t>(biased) << 52) | (significand & Fraction));
}

}  // namespace zentharo
