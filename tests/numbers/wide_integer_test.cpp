/*
 * Checks U128, I128 and U256 arithmetic, first against constants worked out beforehand and then,
 * where the compiler has 128-bit integers, against those. Ours and OursSigned carry a native bit
 * pattern into the classes and Bits carries a result back, so the comparisons are made on plain
 * 128-bit patterns. CheckValue covers the operations on one value, CheckPair those on two, and
 * CheckProduct the 256-bit product and its right shift. The last two tests feed these three from a
 * list of edge values and from a seeded generator. Without native 128-bit integers, the two
 * known-value tests are all that is built.
 */
#include "numbers/wide_integer.h"

#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zentharo {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Known values every build checks, a 32-bit one too; each worked out by hand or in arbitrary
// precision (10^38 = 10^19 * 10^19, 2^128 - 1 = (2^64 + 1)(2^64 - 1) = 3 * 0x5555...5555).
template <typename Integer>
struct KnownDivision {
  Integer Dividend;
  Integer Divisor;
  Integer Quotient;
  Integer Remainder;
};

// Callers name Integer explicitly, as in ExpectDivisions<U128>, because it cannot be deduced from
// a braced list.
template <typename Integer>
void ExpectDivisions(const std::vector<KnownDivision<Integer>>& cases) {
  for (const KnownDivision<Integer>& c : cases) {
    EXPECT_EQ(c.Dividend / c.Divisor, c.Quotient);
    EXPECT_EQ(c.Dividend % c.Divisor, c.Remainder);
  }
}

TEST(WideInteger, DividesKnownValues) {
  const U128 max = U128::FromHalves(kAllOnes, kAllOnes);
  const U128 mixed = U128::FromHalves(0x0123456789ABCDEF, 0xFEDCBA9876543210);
  const U128 tenTo38 = U128::FromHalves(0x4B3B4CA85A86C47A, 0x098A224000000000);
  constexpr std::uint64_t TenTo19 = 0x8AC7230489E80000;
  // The rows vary the length of the divisor. For mixed / (2^64 + 3) the quotient is the high half
  // of mixed, and the remainder is its low half minus three times that quotient:
  // 0xFEDCBA9876543210 - 0x0369D0369D0369CD = 0xFB72EA61D950C843. With a divisor above the
  // dividend, as in 5 / 2^64, the quotient is 0 and the remainder is the dividend.
  ExpectDivisions<U128>({
      {max, 1, max, 0},
      {max, 3, U128::FromHalves(0x5555555555555555, 0x5555555555555555), 0},
      {max, U128::FromHalves(1, 1), kAllOnes, 0},
      {tenTo38, TenTo19, TenTo19, 0},
      {mixed, 0xFEDCBA9876543210, 0x0124924924924924, 0x7E3649CB031697D0},
      {mixed, U128::FromHalves(1, 3), 0x0123456789ABCDEF, 0xFB72EA61D950C843},
      {5, U128::FromHalves(1, 0), 0, 5},
      {kAllOnes, kAllOnes, 1, 0},
  });
  // Truncation toward zero: the remainder has the dividend's sign.
  const I128 minimum = I128(U128::FromHalves(kTopBit, 0));
  // -7 / 2 must give -3 with remainder -1, as -3 * 2 - 1 = -7; rounding down would give -4 and 1.
  // The last row has a dividend whose magnitude, 2^127, does not fit a positive I128.
  ExpectDivisions<I128>({
      {-7, 2, -3, -1},
      {7, -2, -3, 1},
      {-7, -2, 3, -1},
      {-I128(tenTo38), TenTo19, -I128(TenTo19), 0},
      {minimum, 1, minimum, 0},
  });
}

TEST(WideInteger, MultipliesShiftsAndConvertsKnownValues) {
  const U128 mixed = U128::FromHalves(0x0123456789ABCDEF, 0xFEDCBA9876543210);
  // (2^64 - 1)^2 = 2^128 - 2^65 + 1, which is 2^64 - 2 in the high half and 1 in the low half.
  EXPECT_EQ(Multiply(kAllOnes, kAllOnes), U128::FromHalves(0xFFFFFFFFFFFFFFFE, 1));
  EXPECT_EQ(U128{kAllOnes} * kAllOnes, U128::FromHalves(0xFFFFFFFFFFFFFFFE, 1));
  EXPECT_EQ(mixed * 0xFEDCBA9876543210, U128::FromHalves(0x1FF19927AE3DE7BC, 0xDEEC6CD7A44A4100));
  // Multiply on two U128 keeps all 256 bits, while the operator above keeps the low 128. The
  // lowest 64 bits agree with the line above because both come from the product of the same low
  // halves.
  const U256 square = Multiply(mixed, mixed);
  EXPECT_EQ(square.High, U128::FromHalves(0x00014B66DC33F6AC, 0xDEE9D609EBE253A6));
  EXPECT_EQ(square.Low, U128::FromHalves(0x422871B7939F74AC, 0xDEEC6CD7A44A4100));
  EXPECT_EQ(U128{1} << 127, U128::FromHalves(kTopBit, 0));
  EXPECT_EQ(U128::FromHalves(kAllOnes, kAllOnes) >> 127, 1);
  // A signed right shift copies the sign bit into the vacated places, so -2^127 ends as -1, where
  // the unsigned shift above ends as 1.
  EXPECT_EQ(I128(U128::FromHalves(kTopBit, 0)) >> 127, -1);
  EXPECT_EQ(I128(U128::FromHalves(kTopBit, 0)) >> 64, I128(U128::FromHalves(kAllOnes, kTopBit)));
  // A negative 64-bit integer is sign-extended even into the unsigned type, so -1 fills both
  // halves.
  EXPECT_EQ(U128{std::int64_t{-1}}, U128::FromHalves(kAllOnes, kAllOnes));
  EXPECT_EQ(static_cast<std::uint32_t>(U128::FromHalves(1, 0x123456789)), 0x23456789U);
  // Only the high half is nonzero here, so a conversion that looked at the low half alone would
  // give false.
  EXPECT_TRUE(static_cast<bool>(U128::FromHalves(1, 0)));
  EXPECT_LT(I128{-1}, 0);
  EXPECT_GT(U128{-1}, 0);
  EXPECT_EQ(LeadingZeros(U128{1}), 127);
  // Zero is a valid argument and counts as the full width, 64.
  EXPECT_EQ(LeadingZeros(std::uint64_t{0}), 64);
  EXPECT_EQ(BitCast<std::uint64_t>(1.0), 0x3FF0000000000000U);
  EXPECT_EQ(BitCast<std::uint32_t>(-2.0F), 0xC0000000U);
}

#if defined(__SIZEOF_INT128__)

// The compiler's own 128-bit integers, the reference of everything below. `using` cannot carry
// `__extension__`, so these stay typedefs.
__extension__ typedef unsigned __int128 Native;  // NOLINT(modernize-use-using)
__extension__ typedef __int128 NativeSigned;     // NOLINT(modernize-use-using)

U128 Ours(Native value) {
  return U128::FromHalves(static_cast<std::uint64_t>(value >> 64),
                          static_cast<std::uint64_t>(value));
}
// Goes through U128, so the pattern is kept as it is: kMax becomes -1 and kSignedMin becomes
// -2^127.
I128 OursSigned(Native value) {
  return I128(Ours(value));
}
// The inverse of Ours: the high half must be widened to Native before the shift, since shifting a
// 64-bit value by 64 is undefined.
Native Bits(U128 value) {
  return (Native{value.High()} << 64) | value.Low();
}
Native Bits(I128 value) {
  return Bits(static_cast<U128>(value));
}
NativeSigned Signed(Native value) {
  return static_cast<NativeSigned>(value);
}

// Gives failure messages a fixed 32 digits, taken four bits at a time from shift 124 down to 0, so
// the operands of a pair line up digit by digit.
std::string Hex(Native value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 124; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  return text;
}

std::string Pair(Native a, Native b) {
  return " of " + Hex(a) + " and " + Hex(b);
}

constexpr Native kMax = ~Native{0};
constexpr Native kSignedMin = Native{1} << 127;

// The halves' boundaries, one bit and all bits on either side of them, and values of both halves.
const std::vector<Native>& EdgeValues() {
  // The lambda runs once, on the first call, so the list can be extended while it is built and is
  // constant afterwards.
  static const std::vector<Native> values = [] {
    std::vector<Native> v = {0,
                             1,
                             2,
                             3,
                             0xFFFFFFFF,
                             Native{1} << 32,
                             (Native{1} << 63) - 1,
                             Native{1} << 63,
                             (Native{1} << 64) - 1,
                             Native{1} << 64,
                             (Native{1} << 64) + 1,
                             (Native{1} << 65) - 1,
                             Native{1} << 96,
                             (Native{1} << 127) - 1,
                             kSignedMin,
                             kMax - 1,
                             kMax,
                             (Native{0x0123456789ABCDEF} << 64) | 0xFEDCBA9876543210,
                             (Native{0xFFFFFFFF00000000} << 64) | 0x00000000FFFFFFFF,
                             (Native{0x8000000000000000} << 64) | 1};
    // Their negations: the negative values of I128 (2^127 and 0 are their own).
    const std::size_t count = v.size();
    // The bound is taken before the loop because each step makes v longer; testing v.size() here
    // would never end. The subtraction wraps modulo 2^128, so 1 adds kMax, the pattern of -1.
    for (std::size_t i = 0; i < count; ++i) v.push_back(0 - v[i]);
    return v;
  }();
  return values;
}

// Random 128-bit values of every length: both halves, one of them, and runs of ones, which bring
// the digit estimates of a division to their corrections.
Native RandomValue(std::mt19937_64& random) {
  const Native bits = (Native{random()} << 64) | random();
  // Gives 0 to count - 1, which keeps the shifts below within the 128-bit width.
  const auto pick = [&](int count) { return static_cast<int>(random() % count); };
  switch (pick(4)) {
    case 0:
      return bits;
    case 1:
      // Shifting by 0 to 127 gives values of many lengths, where plain random bits would nearly
      // always fill the high half.
      return bits >> pick(128);
    case 2:
      return bits >> (64 + pick(64));
    default: {
      const int width = 1 + pick(128);
      // A run of `width` ones, moved up by at most 128 - width so that none is lost. For width 8,
      // kMax >> 120 is 0xFF and the shift is 0 to 120.
      return (kMax >> (128 - width)) << pick(129 - width);
    }
  }
}

// Each binary operation of U128 and I128 on one pair, against the compiler's integers. Addition,
// subtraction, multiplication and the bit operations give the same bits signed and unsigned (the
// signed reference computes them unsigned, where they cannot overflow); division and comparison
// are checked against each reading.
void CheckPair(Native a, Native b) {
  // Runs one generic operation on U128, on I128 and on the native integers. The expected value
  // comes from the unsigned native type in both checks, because signed native overflow would be
  // undefined.
  const auto sameBits = [&](const char* name, auto operation) {
    EXPECT_EQ(Bits(operation(Ours(a), Ours(b))), operation(a, b)) << name << Pair(a, b);
    EXPECT_EQ(Bits(operation(OursSigned(a), OursSigned(b))), operation(a, b))
        << "signed " << name << Pair(a, b);
  };
  sameBits("+", [](auto x, auto y) { return x + y; });
  sameBits("-", [](auto x, auto y) { return x - y; });
  sameBits("*", [](auto x, auto y) { return x * y; });
  sameBits("&", [](auto x, auto y) { return x & y; });
  sameBits("|", [](auto x, auto y) { return x | y; });
  sameBits("^", [](auto x, auto y) { return x ^ y; });
  // The compound forms change the lambda's own copy of x and return it, so a and b stay as they
  // were for the next check.
  sameBits("+=", [](auto x, auto y) { return x += y; });
  sameBits("-=", [](auto x, auto y) { return x -= y; });
  sameBits("*=", [](auto x, auto y) { return x *= y; });
  sameBits("&=", [](auto x, auto y) { return x &= y; });
  sameBits("|=", [](auto x, auto y) { return x |= y; });
  sameBits("^=", [](auto x, auto y) { return x ^= y; });

  const U128 x = Ours(a);
  const U128 y = Ours(b);
  const I128 sx = OursSigned(a);
  const I128 sy = OursSigned(b);
  EXPECT_EQ(x <=> y, a <=> b) << "<=>" << Pair(a, b);
  // The same patterns can order differently here: kMax against 0 is greater when unsigned, but
  // less when read as -1.
  EXPECT_EQ(sx <=> sy, Signed(a) <=> Signed(b)) << "signed <=>" << Pair(a, b);
  // The six results are gathered in one array, in the order ==, !=, <, <=, >, >=, so a single
  // check covers them and a failure shows which one differs.
  const std::array<bool, 6> ours = {x == y, x != y, x<y, x <= y, x> y, x >= y};
  const std::array<bool, 6> native = {a == b, a != b, a<b, a <= b, a> b, a >= b};
  EXPECT_EQ(ours, native) << "comparisons" << Pair(a, b);
  const std::array<bool, 6> oursSigned = {sx == sy, sx != sy, sx<sy, sx <= sy, sx> sy, sx >= sy};
  const NativeSigned p = Signed(a);
  const NativeSigned q = Signed(b);
  const std::array<bool, 6> nativeSigned = {p == q, p != q, p<q, p <= q, p> q, p >= q};
  EXPECT_EQ(oursSigned, nativeSigned) << "signed comparisons" << Pair(a, b);

  // Everything that is defined for a zero divisor has been checked by now; the native division
  // below would be undefined.
  if (b == 0) return;
  const auto [quotient, remainder] = DivideWithRemainder(x, y);
  EXPECT_EQ(Bits(quotient), a / b) << "quotient" << Pair(a, b);
  EXPECT_EQ(Bits(remainder), a % b) << "remainder" << Pair(a, b);
  // Separate copies, because /= and %= overwrite their left operand and each must start from the
  // full dividend.
  U128 divided = x;
  U128 reduced = x;
  EXPECT_EQ(Bits(x / y), a / b) << "/" << Pair(a, b);
  EXPECT_EQ(Bits(x % y), a % b) << "%" << Pair(a, b);
  EXPECT_EQ(Bits(divided /= y), a / b) << "/=" << Pair(a, b);
  EXPECT_EQ(Bits(reduced %= y), a % b) << "%=" << Pair(a, b);
  // kMax is the pattern of -1. The return has to come before the signed checks, since the native p
  // / q is undefined for this pair as well; the unsigned division of the same patterns is already
  // checked.
  if (a == kSignedMin && b == kMax) return;  // -2^127 / -1 overflows
  const auto [signedQuotient, signedRemainder] = DivideWithRemainder(sx, sy);
  EXPECT_EQ(Bits(signedQuotient), static_cast<Native>(p / q)) << "signed quotient" << Pair(a, b);
  EXPECT_EQ(Bits(signedRemainder), static_cast<Native>(p % q)) << "signed remainder" << Pair(a, b);
  I128 signedDivided = sx;
  I128 signedReduced = sx;
  EXPECT_EQ(Bits(sx / sy), static_cast<Native>(p / q)) << "signed /" << Pair(a, b);
  EXPECT_EQ(Bits(sx % sy), static_cast<Native>(p % q)) << "signed %" << Pair(a, b);
  EXPECT_EQ(Bits(signedDivided /= sy), static_cast<Native>(p / q)) << "signed /=" << Pair(a, b);
  EXPECT_EQ(Bits(signedReduced %= sy), static_cast<Native>(p % q)) << "signed %=" << Pair(a, b);
}

// The 256-bit product in 64-bit limbs, lowest first, by schoolbook multiplication in the
// compiler's integers, and the low 128 bits of it shifted right, bit by bit.
std::array<std::uint64_t, 4> NativeProduct(Native a, Native b) {
  const std::array<std::uint64_t, 2> x = {static_cast<std::uint64_t>(a),
                                          static_cast<std::uint64_t>(a >> 64)};
  const std::array<std::uint64_t, 2> y = {static_cast<std::uint64_t>(b),
                                          static_cast<std::uint64_t>(b >> 64)};
  std::array<std::uint64_t, 4> limbs{};
  for (std::size_t i = 0; i < 2; ++i) {
    Native carry = 0;
    for (std::size_t j = 0; j < 2; ++j) {
      // Cannot overflow: with every term at its largest, (2^64 - 1)^2 + 2 * (2^64 - 1) = 2^128 -
      // 1, which just fits.
      const Native sum = Native{x[i]} * y[j] + limbs[i + j] + carry;
      limbs[i + j] = static_cast<std::uint64_t>(sum);
      carry = sum >> 64;
    }
    // The carry out of a row lands in a limb that no earlier step has written: limb 2 after the
    // first row, which the second row then adds to, and limb 3 after the second.
    limbs[i + 2] = static_cast<std::uint64_t>(carry);
  }
  return limbs;
}

Native ShiftedLimbs(const std::array<std::uint64_t, 4>& limbs, int shift) {
  Native value = 0;
  // Bits past 255 are left as zeros, so a shift of 192 fills just the low 64 bits of the result.
  // Working bit by bit avoids special cases at the limb boundaries.
  for (int bit = 0; bit < 128 && shift + bit < 256; ++bit) {
    const int from = shift + bit;
    if (((limbs[static_cast<std::size_t>(from / 64)] >> (from % 64)) & 1) != 0) {
      value |= Native{1} << bit;
    }
  }
  return value;
}

// The shift must be from 0 to 255. Shifts of 0 and 128 in ShiftedLimbs pick out the low and high
// halves of the reference product.
void CheckProduct(Native a, Native b, int shift) {
  const U256 product = Multiply(Ours(a), Ours(b));
  const std::array<std::uint64_t, 4> limbs = NativeProduct(a, b);
  EXPECT_EQ(Bits(product.Low), ShiftedLimbs(limbs, 0)) << "low product" << Pair(a, b);
  EXPECT_EQ(Bits(product.High), ShiftedLimbs(limbs, 128)) << "high product" << Pair(a, b);
  EXPECT_EQ(Bits(ShiftRight(product, shift)), ShiftedLimbs(limbs, shift))
      << "product shifted by " << shift << Pair(a, b);
  // The 64-bit Multiply is tried on the low half of one operand and the high half of the other, so
  // that it sees both ends of the edge values.
  const auto low = static_cast<std::uint64_t>(a);
  const auto high = static_cast<std::uint64_t>(b >> 64);
  EXPECT_EQ(Bits(Multiply(low, high)), Native{low} * high) << "64-bit product" << Pair(a, b);
}

// Counts from bit 127 down and gives 128 for zero, where the first condition stops the loop before
// the shift count turns negative.
int NativeLeadingZeros(Native value) {
  int zeros = 0;
  while (zeros < 128 && ((value >> (127 - zeros)) & 1) == 0) ++zeros;
  return zeros;
}

// Shifts, negation, complement, steps, conversions and leading zeros of one value.
void CheckValue(Native a) {
  const U128 x = Ours(a);
  const I128 sx = OursSigned(a);
  // Stops at 127 because shifting a native 128-bit integer by 128 is undefined.
  for (int shift = 0; shift < 128; ++shift) {
    U128 left = x;
    U128 right = x;
    I128 signedLeft = sx;
    I128 signedRight = sx;
    // Shifted as a signed value and then turned back into bits, this is the reference for the two
    // signed right shifts below.
    const auto arithmetic = static_cast<Native>(Signed(a) >> shift);
    EXPECT_EQ(Bits(x << shift), a << shift) << Hex(a) << " << " << shift;
    EXPECT_EQ(Bits(x >> shift), a >> shift) << Hex(a) << " >> " << shift;
    EXPECT_EQ(Bits(left <<= shift), a << shift) << Hex(a) << " <<= " << shift;
    EXPECT_EQ(Bits(right >>= shift), a >> shift) << Hex(a) << " >>= " << shift;
    EXPECT_EQ(Bits(sx << shift), a << shift) << "signed " << Hex(a) << " << " << shift;
    EXPECT_EQ(Bits(sx >> shift), arithmetic) << "signed " << Hex(a) << " >> " << shift;
    EXPECT_EQ(Bits(signedLeft <<= shift), a << shift) << "signed " << Hex(a) << " <<= " << shift;
    EXPECT_EQ(Bits(signedRight >>= shift), arithmetic) << "signed " << Hex(a) << " >>= " << shift;
  }
  // Unlike the lambda in CheckPair, this one is given the expected bits. The callers compute them
  // in unsigned arithmetic, which wraps where a signed step would overflow: ++ on 2^127 - 1 is
  // expected to give the pattern of -2^127.
  const auto sameBits = [&](const char* name, auto operation, Native expected) {
    EXPECT_EQ(Bits(operation(x)), expected) << name << " " << Hex(a);
    EXPECT_EQ(Bits(operation(sx)), expected) << "signed " << name << " " << Hex(a);
  };
  sameBits(
      "-", [](auto v) { return -v; }, 0 - a);
  sameBits(
      "~", [](auto v) { return ~v; }, ~a);
  sameBits(
      "++", [](auto v) { return ++v; }, a + 1);
  sameBits(
      "--", [](auto v) { return --v; }, a - 1);
  sameBits(
      "postfix ++", [](auto v) { return v++; }, a);
  sameBits(
      "postfix --", [](auto v) { return v--; }, a);
  // The two checks before this one see the old value that a postfix step returns; this one and the
  // next see that the operand itself has changed.
  sameBits(
      "after postfix ++",
      [](auto v) {
        v++;
        return v;
      },
      a + 1);
  sameBits(
      "after postfix --",
      [](auto v) {
        v--;
        return v;
      },
      a - 1);

  EXPECT_EQ(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(a)) << Hex(a);
  EXPECT_EQ(static_cast<std::int64_t>(x), static_cast<std::int64_t>(a)) << Hex(a);
  EXPECT_EQ(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(a)) << Hex(a);
  EXPECT_EQ(static_cast<int>(sx), static_cast<int>(Signed(a))) << Hex(a);
  EXPECT_EQ(static_cast<std::uint8_t>(sx), static_cast<std::uint8_t>(a)) << Hex(a);
  EXPECT_EQ(static_cast<bool>(x), static_cast<bool>(a)) << Hex(a);
  EXPECT_EQ(static_cast<bool>(sx), static_cast<bool>(a)) << Hex(a);
  EXPECT_EQ(LeadingZeros(x), NativeLeadingZeros(a)) << Hex(a);
  const auto high = static_cast<std::uint64_t>(a >> 64);
  // The argument is widened to 128 bits for the reference, which adds 64 leading zeros that are
  // taken off again. For high = 0 this is 128 - 64 = 64.
  EXPECT_EQ(LeadingZeros(high), NativeLeadingZeros(high) - 64) << Hex(a);

  // From the 64-bit halves read as each integer type, as the built-in conversions take them.
  const auto low = static_cast<std::uint64_t>(a);
  const auto signedLow = static_cast<std::int64_t>(low);
  const auto int32 = static_cast<std::int32_t>(low);
  EXPECT_EQ(Bits(U128{low}), Native{low}) << Hex(a);
  EXPECT_EQ(Bits(U128{signedLow}), static_cast<Native>(signedLow)) << Hex(a);
  EXPECT_EQ(Bits(U128{int32}), static_cast<Native>(int32)) << Hex(a);
  EXPECT_EQ(Bits(I128{signedLow}), static_cast<Native>(NativeSigned{signedLow})) << Hex(a);
  // An unsigned source is zero-extended even into the signed type: 0xFFFFFFFFFFFFFFFF becomes 2^64
  // - 1, while the same bits as a std::int64_t become -1.
  EXPECT_EQ(Bits(I128{low}), static_cast<Native>(NativeSigned{low})) << Hex(a);
  EXPECT_EQ(Bits(I128{int32}), static_cast<Native>(NativeSigned{int32})) << Hex(a);
}

TEST(WideInteger, EdgeValuesMatchTheCompilersIntegers) {
  const std::vector<Native>& values = EdgeValues();
  // Shifts at and next to the 64-bit and 128-bit boundaries, where the source limbs change, up to
  // 255, which leaves a single bit.
  const std::array<int, 9> shifts = {0, 1, 63, 64, 127, 128, 129, 192, 255};
  for (const Native a : values) {
    CheckValue(a);
    // Every value meets every other in both orders, and itself, so each one serves as dividend and
    // as divisor.
    for (const Native b : values) {
      CheckPair(a, b);
      for (const int shift : shifts) CheckProduct(a, b, shift);
    }
  }
}

TEST(WideInteger, RandomValuesMatchTheCompilersIntegers) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    const Native a = RandomValue(random);
    const Native b = RandomValue(random);
    CheckPair(a, b);
    CheckProduct(a, b, static_cast<int>(random() % 256));
    // CheckValue goes through 128 shifts for each value, so it runs on one value in sixteen, 1250
    // in all, to keep the test short.
    if (i % 16 == 0) CheckValue(a);
  }
}

#endif  // defined(__SIZEOF_INT128__)

}  // namespace
}  // namespace zentharo
