#include "numbers/number_format.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "numbers/wide_integer.h"

namespace zentharo {

namespace {

using Limb = std::uint32_t;

// A single is m * 2^q with m below 2^24. Its decimal digits come from the exact integer
// m * 2^q * 10^s (s chosen so that 16 digits stand before the point) and the exact fraction
// after it, so every digit and every rounding decision is exact.

// 5^s for s up to 60 (the scale of the smallest denormal), in 32-bit limbs, lowest first.
constexpr int LargestFivePower = 60;
constexpr int FiveLimbCount = 5;  // 5^60 < 2^140
using FiveLimbs = std::array<Limb, FiveLimbCount>;

constexpr std::array<FiveLimbs, LargestFivePower + 1> MakePowersOfFive() {
  std::array<FiveLimbs, LargestFivePower + 1> powers{};
  FiveLimbs power{1, 0, 0, 0, 0};
  for (FiveLimbs& p : powers) {
    p = power;
    std::uint64_t carry = 0;
    for (Limb& limb : power) {
      const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
      limb = static_cast<Limb>(product);
      carry = product >> 32;
    }
  }
  return powers;
}

constexpr std::array<FiveLimbs, LargestFivePower + 1> PowersOfFive = MakePowersOfFive();

constexpr std::uint64_t Ten7 = 10'000'000;
constexpr std::uint64_t Ten9 = 1'000'000'000;
constexpr std::uint64_t Ten15 = 1'000'000'000'000'000;
constexpr std::uint64_t Ten16 = 10'000'000'000'000'000;

// What lies after the point of an exact scaled value, compared with one half.
enum class Fraction { Zero, BelowHalf, Half, AboveHalf };

struct Scaled {
  std::uint64_t Whole = 0;  // the digits before the point
  Fraction Rest = Fraction::Zero;
};

Fraction FractionOf(bool halfBit, bool lowerBits) {
  if (halfBit) return lowerBits ? Fraction::AboveHalf : Fraction::Half;
  return lowerBits ? Fraction::BelowHalf : Fraction::Zero;
}

// m * 5^s * 2^shift with s >= 0 (shift < 0 divides); the result is below 10^17.
Scaled ScaleUp(std::uint32_t m, int s, int shift) {
  // The product m * 5^s in six limbs, then viewed as three 64-bit words.
  std::array<Limb, FiveLimbCount + 1> product{};
  std::uint64_t carry = 0;
  for (int i = 0; i < FiveLimbCount; ++i) {
    const std::uint64_t part = std::uint64_t{PowersOfFive[s][i]} * m + carry;
    product[i] = static_cast<Limb>(part);
    carry = part >> 32;
  }
  product[FiveLimbCount] = static_cast<Limb>(carry);
  const std::array<std::uint64_t, 3> words = {
      product[0] | std::uint64_t{product[1]} << 32,
      product[2] | std::uint64_t{product[3]} << 32,
      product[4] | std::uint64_t{product[5]} << 32,
  };
  if (shift >= 0) return {words[0] << shift, Fraction::Zero};  // then the product is small

  const int drop = -shift;  // bits after the point; the whole part is below 2^57
  const int word = drop / 64;
  const int bit = drop % 64;
  std::uint64_t whole = words[word] >> bit;
  if (bit != 0 && word + 1 < 3) whole |= words[word + 1] << (64 - bit);

  const int halfPosition = drop - 1;
  const bool halfBit = ((words[halfPosition / 64] >> (halfPosition % 64)) & 1) != 0;
  bool lowerBits =
      (words[halfPosition / 64] & ((std::uint64_t{1} << (halfPosition % 64)) - 1)) != 0;
  for (int i = 0; i < halfPosition / 64; ++i) lowerBits = lowerBits || words[i] != 0;
  return {whole, FractionOf(halfBit, lowerBits)};
}

// m * 2^q / 10^t with q >= 0 and 1 <= t <= 23; m * 2^q is below 2^128.
Scaled ScaleDown(std::uint32_t m, int q, int t) {
  // The integer m * 2^q in four limbs, highest first for the long division.
  std::array<Limb, 4> number{};
  const int limb = q / 32;
  const int bit = q % 32;
  const std::uint64_t shifted = std::uint64_t{m} << bit;  // below 2^56
  number[3 - limb] = static_cast<Limb>(shifted);
  if (limb + 1 < 4) number[2 - limb] = static_cast<Limb>(shifted >> 32);

  // Divide by 10^t in steps of at most 10^9. The remainder of the last step decides against
  // one half; the earlier ones only tell whether anything is left at all.
  bool earlierRest = false;
  std::uint64_t remainder = 0;
  std::uint64_t divisor = 1;
  while (t > 0) {
    const int step = t < 9 ? t : 9;
    t -= step;
    earlierRest = earlierRest || remainder != 0;
    divisor = 1;
    for (int i = 0; i < step; ++i) divisor *= 10;
    remainder = 0;
    for (Limb& l : number) {
      const std::uint64_t current = remainder << 32 | l;
      l = static_cast<Limb>(current / divisor);
      remainder = current % divisor;
    }
  }
  const std::uint64_t whole = std::uint64_t{number[2]} << 32 | number[3];
  const std::uint64_t half = divisor / 2;  // divisor is a power of ten, so even
  if (remainder > half) return {whole, Fraction::AboveHalf};
  if (remainder == half) return {whole, earlierRest ? Fraction::AboveHalf : Fraction::Half};
  return {whole, remainder != 0 || earlierRest ? Fraction::BelowHalf : Fraction::Zero};
}

// The digits of a positive finite single: `Digits` read as a whole number times 10^`Power`,
// rounded first to 16 significant digits (to nearest, ties to even) and then to 7 (half up),
// without trailing zeros.
struct Decimal {
  std::uint64_t Digits = 0;
  int Power = 0;
};

Decimal SevenDigits(std::uint32_t bits) {
  const std::uint32_t field = bits >> 23 & 0xFF;
  std::uint32_t m = bits & 0x7FFFFF;
  int q = -149;
  if (field != 0) {
    m |= 0x800000;
    q = static_cast<int>(field) - 150;
  }
  const int binaryPower = q + (64 - LeadingZeros(std::uint64_t{m})) - 1;  // 2^p <= value < 2^(p+1)
  int power = (binaryPower * 78913) >> 18;  // floor(p * log10(2)), exact for |p| < 1650
  const int s = 15 - power;                 // value * 10^s lies in [10^15, 10^17)

  Scaled scaled = s >= 0 ? ScaleUp(m, s, q + s) : ScaleDown(m, q, -s);
  if (scaled.Whole >= Ten16) {             // the value has one decimal digit more than estimated
    const auto digit = scaled.Whole % 10;  // becomes the first digit after the point
    scaled.Whole /= 10;
    const bool rest = scaled.Rest != Fraction::Zero;
    if (digit > 5) {
      scaled.Rest = Fraction::AboveHalf;
    } else if (digit == 5) {
      scaled.Rest = rest ? Fraction::AboveHalf : Fraction::Half;
    } else {
      scaled.Rest = digit != 0 || rest ? Fraction::BelowHalf : Fraction::Zero;
    }
    ++power;
  }

  // 16 significant digits, to nearest with ties to even.
  std::uint64_t sixteen = scaled.Whole;
  if (scaled.Rest == Fraction::AboveHalf || (scaled.Rest == Fraction::Half && (sixteen & 1) != 0)) {
    ++sixteen;
  }
  if (sixteen == Ten16) {
    sixteen = Ten15;
    ++power;
  }
  // 7 significant digits, half up.
  std::uint64_t seven = sixteen / Ten9;
  if (sixteen % Ten9 >= Ten9 / 2) ++seven;
  if (seven == Ten7) {
    seven = Ten7 / 10;
    ++power;
  }
  Decimal decimal{seven, power - 6};
  while (decimal.Digits % 10 == 0) {
    decimal.Digits /= 10;
    ++decimal.Power;
  }
  return decimal;
}

// The n digits at `first` times 10^e in plain notation: the digits and e zeros; or the digits
// with a point among them; or a point, zeros and the digits (no zero before the point).
char* AppendPlain(char* out, const char* first, int n, int e) {
  if (e >= 0) {
    out = std::copy(first, first + n, out);
    return std::fill_n(out, e, '0');
  }
  if (e > -n) {
    out = std::copy(first, first + n + e, out);
    *out++ = '.';
    return std::copy(first + n + e, first + n, out);
  }
  *out++ = '.';
  out = std::fill_n(out, -(n + e), '0');
  return std::copy(first, first + n, out);
}

// The same in exponent notation: the first digit, a point and the others when there are any, then
// E, the sign and at least two digits of the power of ten of the first digit.
char* AppendExponentForm(char* out, const char* first, int n, int e) {
  *out++ = first[0];
  if (n > 1) {
    *out++ = '.';
    out = std::copy(first + 1, first + n, out);
  }
  const int exponent = e + n - 1;  // between -45 and 38
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  *out++ = static_cast<char>('0' + magnitude / 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

constexpr const char* OverflowText = " Overflow";
constexpr const char* NegativeOverflowText = "-Overflow";

}  // namespace

std::string FormatNumber(float value) {
  const auto bits = BitCast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    const bool infinity = (bits & 0x7FFFFFu) == 0;
    return infinity && negative ? NegativeOverflowText : OverflowText;
  }
  if ((bits & 0x7FFFFFFFu) == 0) return " 0";

  const Decimal decimal = SevenDigits(bits);
  std::array<char, 7> digits{};
  int n = 0;
  for (std::uint64_t rest = decimal.Digits; rest != 0; rest /= 10) {
    digits[static_cast<std::size_t>(7 - ++n)] = static_cast<char>('0' + rest % 10);
  }
  const char* first = digits.data() + 7 - n;
  const int e = decimal.Power;

  std::array<char, 16> text{};
  char* out = text.data();
  *out++ = negative ? '-' : ' ';
  if (e >= -7 && e <= 7 && n + e <= 7) {
    out = AppendPlain(out, first, n, e);
  } else {
    out = AppendExponentForm(out, first, n, e);
  }
  return {text.data(), out};
}

// Both roundings go straight to the nearest single, so a value beyond the single range becomes
// an infinity of its sign (ties go to the even neighbour, 2^128).
float StoreSingle(double value) {
  return Extended(value).ToFloat();
}
float StoreExtendedSingle(Extended value) {
  return value.ToFloat();
}

}  // namespace zentharo
