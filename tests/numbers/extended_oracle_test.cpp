// Every operation of the extended arithmetic against MPFR: the boundary cases one by one, then a
// seeded sample of random inputs per operation from the ranges the screens produce.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/decimal_scale.h"
#include "numbers/extended.h"
#include "numbers/extended_functions.h"
#include "numbers/text_to_number.h"
#include "numbers/wide_integer.h"
#include "mpfr_oracle.h"
#include "oracle_inputs.h"

namespace zentharo {
namespace {

// The top bit of the significand is stored explicitly in this format, so a normal value has it set
// and a denormal has it clear.
constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

// 2^power, a normal extended value.
Extended PowerOfTwo(int power) {
  // The power must lie between -16382 and 16383; at -16383 the exponent field would be 0, which
  // marks a denormal. A power of 0 gives the field 0x3FFF, the value 1.
  return Extended::FromBits(static_cast<std::uint16_t>(Extended::ExponentBias + power), TopBit);
}

// The sign is the top bit of the first part, so -1 prints as bfff:8000000000000000 and the
// smallest denormal as 0:1.
std::string Hex(Extended value) {
  std::ostringstream text;
  text << std::hex << value.SignExponent() << ':' << value.Significand();
  return text.str();
}

// All NaNs count as equal, whatever their bits. Everything else must match bit for bit, so +0 and
// -0 differ, which a numeric comparison would miss.
bool Same(Extended a, Extended b) {
  if (a.IsNaN() || b.IsNaN()) return a.IsNaN() && b.IsNaN();
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

// Bits must be the unsigned integer of the same size as Float. Only a NaN is unequal to itself,
// which is how the first line finds it.
template <typename Float, typename Bits>
bool SameFloat(Float a, Float b) {
  if (a != a || b != b) return a != a && b != b;
  return BitCast<Bits>(a) == BitCast<Bits>(b);
}

// Counts the disagreements and shows the first few.
class Mismatches {
 public:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  explicit Mismatches(const char* operation) : Operation_(operation) {}
  // The total is judged when the object goes out of scope at the end of a test, so one test
  // reports a single total per object instead of one failure per input.
  ~Mismatches() {
    EXPECT_EQ(Count_, 0) << Operation_ << ": " << Count_ << " of " << Checked_
                         << " inputs differ from MPFR";
  }
  Mismatches(const Mismatches&) = delete;
  Mismatches& operator=(const Mismatches&) = delete;

  // The description is a callable so that its text is built only for a mismatch that is shown. It
  // runs before Check returns, which is why callers may capture their locals by reference.
  void Check(bool same, const std::function<std::string()>& describe) {
    ++Checked_;
    if (same) return;
    // The count rises before the limit is tested, so mismatches after the tenth are silent here
    // but still appear in the final total.
    if (++Count_ <= 10) ADD_FAILURE() << Operation_ << ": " << describe();
  }

 private:
  const char* Operation_;
  std::int64_t Checked_ = 0;
  std::int64_t Count_ = 0;
};

void CheckBinary(Mismatches& mismatches, const char* symbol, Extended ours, Extended oracle,
                 Extended a, Extended b) {
  mismatches.Check(Same(ours, oracle), [&] {
    return Hex(a) + " " + symbol + " " + Hex(b) + ": got " + Hex(ours) + ", MPFR " + Hex(oracle);
  });
}

// The operands are passed in one order only. Callers that want b - a or b / a have to pass the
// pair the other way round as well.
void CheckArithmetic(MpfrOracle& oracle, Mismatches& mismatches, Extended a, Extended b) {
  CheckBinary(mismatches, "+", a + b, oracle.Add(a, b), a, b);
  CheckBinary(mismatches, "-", a - b, oracle.Subtract(a, b), a, b);
  CheckBinary(mismatches, "*", a * b, oracle.Multiply(a, b), a, b);
  CheckBinary(mismatches, "/", a / b, oracle.Divide(a, b), a, b);
}

void CheckConversions(MpfrOracle& oracle, Mismatches& mismatches, Extended value) {
  const double ourDouble = value.ToDouble();
  const double oracleDouble = oracle.ToDouble(value);
  // The bit patterns are printed as whole numbers because std::to_string shows a double with six
  // decimals, which would hide a difference in the last bit or in a tiny value.
  mismatches.Check(SameFloat<double, std::uint64_t>(ourDouble, oracleDouble), [&] {
    return "double of " + Hex(value) + ": got " +
           std::to_string(BitCast<std::uint64_t>(ourDouble)) + ", MPFR " +
           std::to_string(BitCast<std::uint64_t>(oracleDouble));
  });
  const float ourFloat = value.ToFloat();
  const float oracleFloat = oracle.ToFloat(value);
  mismatches.Check(SameFloat<float, std::uint32_t>(ourFloat, oracleFloat), [&] {
    return "single of " + Hex(value) + ": got " + std::to_string(BitCast<std::uint32_t>(ourFloat)) +
           ", MPFR " + std::to_string(BitCast<std::uint32_t>(oracleFloat));
  });
}

void CheckLogarithm(MpfrOracle& oracle, Mismatches& mismatches, Extended value) {
  const Extended ours = NaturalLogarithm(value);
  const Extended expected = oracle.Logarithm(value);
  mismatches.Check(Same(ours, expected), [&] {
    return "ln " + Hex(value) + ": got " + Hex(ours) + ", MPFR " + Hex(expected);
  });
}

// Being a float, this is the single nearest to 2.71828, and both sides of the power check start
// from exactly that value.
constexpr float Base = 2.71828F;

void CheckPower(MpfrOracle& oracle, Mismatches& mismatches, Extended exponent) {
  const Extended ours = Power(Base, exponent);
  const Extended expected = oracle.Power(Base, exponent);
  mismatches.Check(Same(ours, expected), [&] {
    return "2.71828^" + Hex(exponent) + ": got " + Hex(ours) + ", MPFR " + Hex(expected);
  });
}

// The same number takes two routes: ours gets the mantissa and exponent separately, while MPFR
// reads them as decimal text. The text must therefore stand for exactly mantissa * 10^exponent.
void CheckScale(MpfrOracle& oracle, Mismatches& mismatches, std::uint64_t mantissa, int exponent) {
  const std::string text = OracleInputs::Text(mantissa, exponent);
  const Extended ours = ScaleByPowerOfTen(mantissa, exponent);
  const Extended expected = oracle.FromText(text);
  mismatches.Check(Same(ours, expected),
                   [&] { return text + ": got " + Hex(ours) + ", MPFR " + Hex(expected); });
}

// The expected value is rounded twice, first to 64 bits and then to double, so TextToNumber has to
// agree with that result and not with a direct rounding of the text.
void CheckText(MpfrOracle& oracle, Mismatches& mismatches, const std::string& text) {
  const double ours = TextToNumber(text);
  const double expected = oracle.TextToDouble(text);
  mismatches.Check(SameFloat<double, std::uint64_t>(ours, expected), [&] {
    return "\"" + text + "\": got " + std::to_string(BitCast<std::uint64_t>(ours)) + ", MPFR " +
           std::to_string(BitCast<std::uint64_t>(expected));
  });
}

// The values at the edges of the format and of its roundings, with both signs.
std::vector<Extended> BoundaryValues() {
  // Only magnitudes belong here, since the loop below adds the negative of each, including -0 and
  // minus infinity.
  const std::vector<Extended> magnitudes = {
      Extended(),
      Extended::FromBits(0, 1),  // the smallest denormal
      Extended::FromBits(0, 3),
      Extended::FromBits(0, TopBit - 1),  // the largest denormal
      Extended::FromBits(1, TopBit),      // the smallest normal
      Extended::FromBits(1, TopBit + 1),
      Extended::FromBits(2, TopBit),
      Extended::FromBits(0x7FFE, AllOnes),  // the largest finite value
      Extended::FromBits(0x7FFE, TopBit),
      Extended::FromBits(0x7FFD, AllOnes),
      Extended(1),
      Extended::FromBits(0x3FFF, TopBit + 1),  // 1 + one unit
      Extended::FromBits(0x3FFE, AllOnes),     // 1 - half a unit
      Extended(0.5),
      Extended(1.5),
      Extended(3),
      Extended(10),
      Extended(AllOnes),  // 2^64 - 1
      Extended(TopBit + 1),
      Extended(Base),
      Extended(1.0 / 3.0),
      Extended(0x1.fffffffffffffp1023),            // the largest double
      Extended(0x1p-1074),                         // the smallest double
      PowerOfTwo(-1075) + PowerOfTwo(-1075 - 63),  // above half the smallest double
      Extended(std::numeric_limits<float>::max()),
      Extended(0x1p-149F),
      Extended::Infinity(),
  };
  std::vector<Extended> values;
  for (const Extended value : magnitudes) {
    values.push_back(value);
    values.push_back(-value);
  }
  // NaN goes in once because Same ignores its sign. With 27 magnitudes in both signs that makes 55
  // values.
  values.push_back(Extended::NaN());
  return values;
}

TEST(ExtendedOracle, ArithmeticOnTheBoundaries) {
  MpfrOracle oracle;
  Mismatches mismatches("arithmetic");
  for (const Extended a : BoundaryValues()) {
    // The full square gives each pair in both orders, which matters for subtraction and division:
    // 55 * 55 = 3025 pairs, each checked with four operations.
    for (const Extended b : BoundaryValues()) CheckArithmetic(oracle, mismatches, a, b);
  }
}

TEST(ExtendedOracle, ConversionsOnTheBoundaries) {
  MpfrOracle oracle;
  Mismatches mismatches("conversion");
  std::vector<Extended> values = BoundaryValues();
  // Halfway and just either side of it, where double and single round to even or to infinity.
  const std::vector<Extended> halfways = {Extended(0x1.fffffffffffffp1023) + PowerOfTwo(970),
                                          PowerOfTwo(-1075),
                                          PowerOfTwo(-1075) * Extended(3),
                                          Extended(0x1.00000000000008p0),
                                          Extended(0x1.0000000000001p-1022) - PowerOfTwo(-1075),
                                          Extended(0x1.ffffffp127),
                                          Extended(0x1p-150),
                                          Extended(0x1.8p-150),
                                          Extended(0x1.000001p0),
                                          Extended(0x1.fffffep-127)};
  // For a power of two, a 2^-62 part is two units in the last of the 64 places: enough to leave
  // the halfway point, too little to reach another one. For example, 2^-150 is half the smallest
  // single and rounds to the even 0, but just above it the result is 2^-149.
  const Extended tiny = PowerOfTwo(-62);
  for (const Extended value : halfways) {
    values.push_back(value);
    values.push_back(value + value * tiny);
    values.push_back(value - value * tiny);
  }
  // This is one step past the largest double's range, so it must become infinity.
  values.push_back(PowerOfTwo(1024));
  // All ones at this exponent is just under 2^-1075, half the smallest double, so it must round to
  // 0 and not up.
  values.push_back(Extended::FromBits(0x3FFF - 1076, AllOnes));
  for (const Extended value : values) CheckConversions(oracle, mismatches, value);
  // The widening from double is exact, so these check the handling of bits: denormal doubles have
  // to be normalized and -0.0 has to keep its sign.
  for (const double value : {0x1.fffffffffffffp1023, 0x1p-1074, -0x1.8p-1070, 0.1, -0.0}) {
    mismatches.Check(Same(Extended(value), oracle.FromDouble(value)),
                     [&] { return "extended of the double " + std::to_string(value); });
  }
  for (const float value : {std::numeric_limits<float>::max(), 0x1p-149F, -0x1.8p-140F, 0.1F}) {
    mismatches.Check(Same(Extended(value), oracle.FromFloat(value)),
                     [&] { return "extended of the single " + std::to_string(value); });
  }
  // The smallest integer is the special one: its magnitude 2^63 does not fit a signed 64-bit
  // integer, so plain negation would overflow.
  for (const std::int64_t value :
       {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
        std::int64_t{-1}, std::int64_t{0}, std::int64_t{12}}) {
    mismatches.Check(Same(Extended(value), oracle.FromInteger(value)),
                     [&] { return "extended of the integer " + std::to_string(value); });
  }
  // The first three values do not fit a signed 64-bit integer, so they need the unsigned
  // constructor and the unsigned oracle function. All 64 bits fit the significand, so nothing is
  // rounded.
  for (const std::uint64_t value : {AllOnes, TopBit, TopBit + 1, std::uint64_t{1}}) {
    mismatches.Check(Same(Extended(value), oracle.FromInteger(value)),
                     [&] { return "extended of the integer " + std::to_string(value); });
  }
}

TEST(ExtendedOracle, LogarithmOnTheBoundaries) {
  // Infinity(true) is minus infinity, the limit of the logarithm at zero.
  EXPECT_TRUE(Same(NaturalLogarithm(Extended()), Extended::Infinity(true)));
  EXPECT_TRUE(Same(NaturalLogarithm(Extended(1)), Extended()));  // +0: the time of zero
  EXPECT_TRUE(NaturalLogarithm(Extended(-1)).IsNaN());
  MpfrOracle oracle;
  Mismatches mismatches("logarithm");
  for (const Extended value : BoundaryValues()) CheckLogarithm(oracle, mismatches, value);
}

TEST(ExtendedOracle, PowerOnTheBoundaries) {
  // 2.71828^-1 = 0.36787967820842776341...; times 2^65 that lies between
  // 13572364547658983446.997 and 13572364547658983447.366, so its significand is the latter.
  const Extended reciprocal = Power(Base, Extended(-1));
  EXPECT_EQ(reciprocal.Significand(), 13572364547658983447U);
  // Exponent() belongs to the significand taken as a whole number, so the value is
  // 13572364547658983447 * 2^-65, about 0.36788.
  EXPECT_EQ(reciprocal.Exponent(), -65);
  MpfrOracle oracle;
  Mismatches mismatches("power");
  // An exponent of zero gives exactly 1 whatever its sign, and minus infinity gives +0. These are
  // stated outright so that they hold without the oracle.
  EXPECT_TRUE(Same(Power(Base, Extended()), Extended(1)));
  EXPECT_TRUE(Same(Power(Base, -Extended()), Extended(1)));
  EXPECT_TRUE(Same(Power(Base, Extended::Infinity(true)), Extended()));
  for (const Extended value : BoundaryValues()) CheckPower(oracle, mismatches, value);
  // Each side of the underflow point (about -11399.4) and the overflow point, in steps of 1/8.
  for (int eighths = -8 * 11420; eighths <= -8 * 11380; ++eighths) {
    CheckPower(oracle, mismatches, Extended(eighths) / Extended(8));
  }
  // The largest finite value is just below 2^16384, which this base reaches near the exponent
  // 16384 * ln 2, about 11356.5. The range spans that point. Dividing by 8 is exact, so the
  // exponents carry no rounding of their own.
  for (int eighths = 8 * 11340; eighths <= 8 * 11370; ++eighths) {
    CheckPower(oracle, mismatches, Extended(eighths) / Extended(8));
  }
  for (const int whole : {-16383, -16384, -16385, -100000, -200, -1, 1, 2, 10}) {
    CheckPower(oracle, mismatches, Extended(whole));
  }
}

TEST(ExtendedOracle, DecimalScaleOfEveryPowerOfTen) {
  MpfrOracle oracle;
  Mismatches mismatches("decimal scale");
  // The mantissas range from a single bit to a full 64. 5^27 is the largest power of five that
  // fits 64 bits.
  const std::uint64_t mantissas[] = {1, 9'999'999'999'999'999'999U, AllOnes, TopBit,
                                     7'450'580'596'923'828'125U};  // 5^27
  // Every scale that typed numbers and units reach and the ends of the extended range; a sample
  // of the ones in between, whose products take long.
  const auto checked = [](int exponent) {
    // This keeps 1608 of the 9941 exponents for each mantissa. The remainder test also works below
    // zero, since a multiple of 13 leaves 0 there too.
    return (exponent >= -400 && exponent <= 400) || exponent <= -4930 || exponent >= 4900 ||
           exponent % 13 == 0;
  };
  for (const std::uint64_t mantissa : mantissas) {
    // The range starts well below the underflow of 10^n alone because a large mantissa moves that
    // point: (2^64 - 1) * 10^-4970 is about 1.84e-4951, still above half the smallest denormal,
    // about 1.82e-4951.
    for (int exponent = -4990; exponent <= 4950; ++exponent) {
      if (checked(exponent)) CheckScale(oracle, mismatches, mantissa, exponent);
    }
  }
  // 10^4951 is beyond the largest finite value, about 1.19e4932, and 10^-4951 is less than half
  // the smallest denormal, about 3.65e-4951, so the results are infinity and zero.
  EXPECT_TRUE(Same(PowerOfTen(4951), Extended::Infinity()));
  EXPECT_TRUE(Same(PowerOfTen(-4951), Extended()));
}

TEST(ExtendedOracle, TextsOnTheBoundaries) {
  MpfrOracle oracle;
  Mismatches mismatches("text");
  // Many of these sit in pairs around a rounding point. 2.4703282292062327e-324 is just below half
  // the smallest double and gives 0, while the same text ending in 8 gives the smallest double.
  // 9007199254740993 is 2^53 + 1, exactly halfway, and goes to the even 9007199254740992.
  const char* const texts[] = {"1e-60",
                               "1e60",
                               "9999999999999999999e-343",
                               "9999999999999999999e308",
                               "2.4703282292062327e-324",
                               "2.4703282292062328e-324",
                               "4.9406564584124654e-324",
                               "1.7976931348623157e308",
                               "1.7976931348623158e308",
                               "1.7976931348623159e308",
                               "2.2250738585072011e-308",
                               "2.2250738585072012e-308",
                               "9007199254740993",
                               "9007199254740992.5",
                               "1e-324",
                               "1e309",
                               "123456789012345678e-330"};
  for (const char* text : texts) CheckText(oracle, mismatches, text);
}

// The random samples.

TEST(ExtendedOracle, RandomArithmetic) {
  MpfrOracle oracle;
  // Two tallies, so that a failure tells whether ordinary values or only the wide ones are
  // affected.
  Mismatches screens("arithmetic on singles and their products");
  Mismatches wide("arithmetic on wide values");
  // The random tests below add 1 to 4 to this seed, so each draws its own sequence, and the same
  // seed and count repeat a run.
  OracleInputs inputs(OracleSeed());
  for (std::int64_t i = 0; i < OracleCount(); ++i) {
    const Extended a = inputs.Coin() ? Extended(inputs.Single()) : inputs.ProductOfSingles();
    const Extended b = inputs.Coin() ? Extended(inputs.Single()) : inputs.ProductOfSingles();
    CheckArithmetic(oracle, screens, a, b);
    // For a nearby d, the mask 0x8003 can flip the sign and the two lowest exponent bits of c, so
    // the exponents differ by at most 3: 0x3FFF may become 0xBFFC. Setting TopBit keeps the random
    // significand normalized.
    const Extended c = inputs.Wide();
    // Now and then one of a nearby size, where the sum cancels or the quotient is near 1.
    const Extended d = inputs.Coin()
                           ? inputs.Wide()
                           : Extended::FromBits(c.SignExponent() ^ (inputs.Bits() & 0x8003),
                                                inputs.Bits() | TopBit);
    CheckArithmetic(oracle, wide, c, d);
  }
}

TEST(ExtendedOracle, RandomConversions) {
  MpfrOracle oracle;
  Mismatches mismatches("conversion");
  OracleInputs inputs(OracleSeed() + 1);
  for (std::int64_t i = 0; i < OracleCount(); ++i) {
    // A quotient usually fills all 64 bits, so the conversions to double and single have low bits
    // to round away.
    const Extended quotient = inputs.ProductOfSingles() / Extended(inputs.Single());
    CheckConversions(oracle, mismatches, quotient);
    CheckConversions(oracle, mismatches, inputs.Wide());
    // Random bits reach every kind of double, including denormals, infinities and NaNs; the NaNs
    // pass because Same treats them as equal.
    const auto value = BitCast<double>(inputs.Bits());
    mismatches.Check(Same(Extended(value), oracle.FromDouble(value)),
                     [&] { return "extended of the double " + std::to_string(value); });
    const float single = inputs.Single();
    mismatches.Check(Same(Extended(single), oracle.FromFloat(single)),
                     [&] { return "extended of the single " + std::to_string(single); });
    // The cast keeps all 64 bits, so negative integers and the full signed range are drawn.
    const auto integer = static_cast<std::int64_t>(inputs.Bits());
    mismatches.Check(Same(Extended(integer), oracle.FromInteger(integer)),
                     [&] { return "extended of the integer " + std::to_string(integer); });
  }
}

TEST(ExtendedOracle, RandomLogarithms) {
  MpfrOracle oracle;
  Mismatches mismatches("logarithm");
  OracleInputs inputs(OracleSeed() + 2);
  for (std::int64_t i = 0; i < OracleCount(); ++i) {
    CheckLogarithm(oracle, mismatches, inputs.Fraction());
  }
}

TEST(ExtendedOracle, RandomPowers) {
  MpfrOracle oracle;
  Mismatches mismatches("power");
  OracleInputs inputs(OracleSeed() + 3);
  for (std::int64_t i = 0; i < OracleCount(); ++i) {
    CheckPower(oracle, mismatches, inputs.PowerExponent());
  }
}

TEST(ExtendedOracle, RandomTexts) {
  MpfrOracle oracle;
  // Texts and scales are tallied apart because they test different functions, although both use
  // the mantissa drawn in the loop.
  Mismatches texts("text");
  Mismatches scales("decimal scale");
  OracleInputs inputs(OracleSeed() + 4);
  for (std::int64_t i = 0; i < OracleCount(); ++i) {
    const std::uint64_t mantissa = inputs.Mantissa();
    // Mostly the exponents people type, now and then the edges of the double range.
    int exponent = inputs.DecimalExponent(-60, 60);
    // The first exponent is drawn even when it is replaced here. In every eight rounds, one takes
    // an exponent near the ends of the double range.
    if (i % 8 == 0)
      exponent =
          inputs.Coin() ? inputs.DecimalExponent(290, 310) : inputs.DecimalExponent(-345, -300);
    CheckText(oracle, texts, OracleInputs::Text(mantissa, exponent));
    if (i % 8 == 1) CheckScale(oracle, scales, mantissa, inputs.DecimalExponent(-400, 400));
    // The far exponents are the slow ones, so they come once in 64 rounds. Since 9 % 8 is 1, such
    // a round checks the near scale as well.
    if (i % 64 == 9) CheckScale(oracle, scales, mantissa, inputs.DecimalExponent(-4990, 4950));
  }
}

}  // namespace
}  // namespace zentharo
