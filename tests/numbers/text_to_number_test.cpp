#include "numbers/text_to_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_reference.h"
#include "numbers/wide_integer.h"

namespace zentharo {
namespace {

struct NumberCase {
  std::string Text;
  double Expected;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Equal including the sign of a zero.
void ExpectSameDouble(double actual, double expected, const std::string& text) {
  EXPECT_EQ(BitCast<std::uint64_t>(actual), BitCast<std::uint64_t>(expected))
      << "text \"" << text << "\": got " << actual << ", expected " << expected;
}

const std::vector<NumberCase>& DecimalCases() {
  static const std::vector<NumberCase> cases = {
      // The documented examples.
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {".5", 0.5},
      {"5.", 5},
      {"-3e2", -300},
      {"1d2", 100},
      {"1 000", 1000},
      {"1.2.3", 1.2},
      {"E5", 0},
      {"2abc", 2},
      {"1 2", 12},
      {"-", 0},
      // Blanks: leading space, tab and line feed; inside also carriage return.
      {" \t\n42", 42},
      {"1 . 5", 1.5},
      {"- 5", -5},
      {"+\t7", 7},
      {"1\r0", 10},
      {"\r5", 0},
      {"1 e 2", 100},
      {"2 E - 1", 0.2},
      {"3e 1 0", 3e10},
      {"0.05", 0.05},
      {"000123", 123},
      {"-0", -0.0},
      {"+.", 0},
      {".E5", 0},
      // Exponents: E or D in either case, optional sign, ending where they cannot continue.
      {"2D-1", 0.2},
      {"2d+1", 20},
      {"4.7E-12", 4.7e-12},
      {"1E", 1},
      {"1E+", 1},
      {"1e-", 1},
      {"1E5.5", 1e5},
      {"1E2E3", 100},
      {"6.02e+23", 6.02e23},
      // Type suffixes and the like end the number.
      {"5!3", 5},
      {"5#3", 5},
      {"5%3", 5},
      {"5&3", 5},
      {"5@3", 5},
      {"2.5!", 2.5},
      {"1e3#", 1000},
      {"70000%", 70000},
      // Beyond the double range: an infinity of the number's sign; below it zero or a denormal.
      {"1E+999", kInfinity},
      {"-1E+999", -kInfinity},
      {"1.8D308", kInfinity},
      {"1.7976931348623157E308", std::numeric_limits<double>::max()},
      {"1E-999", 0},
      {"-1E-999", -0.0},
      {"4.9E-324", std::numeric_limits<double>::denorm_min()},
      {"2E-324", 0},
      {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
      // Exponent digits saturate instead of overflowing.
      {"1E99999999999999999999999", kInfinity},
      {"1E-99999999999999999999999", 0},
      {"0E99999999999999999999999", 0},
      {"100000000000000000000000000000E-99999999999999999999", 0},
      // Only 19 significant digits count; later ones are dropped without rounding but still
      // move the point. 2^53 + 1 lies halfway between two doubles and goes to the even one,
      // whatever digits follow the 19th.
      {"9007199254740993.0000000001", 9007199254740992.0},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740993.001", 9007199254740994.0},
      {"1000000000000000000000", 1e21},
      {"1000000000000000000999", 1e21},
      {"10000000000000000000000.9", 1e22},
      {"12345678901234567899", 12345678901234567890.0},
      {"0.00000000000000000000012345", 12345 / 1e26L},
      {"123456789012345678901234567890", 1234567890123456789.0L * 1e11L},
  };
  return cases;
}

TEST(TextToNumber, DecimalForm) {
  for (const NumberCase& c : DecimalCases())
    ExpectSameDouble(TextToNumber(c.Text), c.Expected, c.Text);
}

const std::vector<NumberCase>& AmpersandCases() {
  static const std::vector<NumberCase> cases = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"  &HfF", 255},
      {"&H1F!", 31},
      {"&H", 0},
      {"&H 1F", 0},  // no blanks in this form
      {"&H1 F", 1},
      {"&HG", 0},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&8", 0},
      {"&O8", 0},
      {"&", 0},
      {"& 7", 0},
      {"-&H1F", 0},  // a sign belongs to the decimal form only
      // Up to FFFF: 16-bit two's complement.
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"&HFFFF", -1},
      {"&H0000FFFF", -1},
      {"&O77777", 32767},
      {"&O100000", -32768},
      {"&O177777", -1},
      // Above FFFF: 32-bit two's complement.
      {"&H10000", 65536},
      {"&O200000", 65536},
      {"&H7FFFFFFF", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&HFFFFFFFF", -1},
      {"&O17777777777", 2147483647},
      {"&O20000000000", -2147483648.0},
      {"&O37777777777", -1},
      // More than eight hexadecimal or eleven octal digits: the low 32 bits, still 32-bit.
      {"&H100000000", 0},
      {"&H1FFFFFFFF", -1},
      {"&H10000FFFF", 65535},
      {"&H123456789", 591751049},  // 0x23456789
      {"&H000000001", 1},
      {"&O40000000000", 0},
      {"&O77777777777", -1},
      {"&HFFFFFFFFFFFFFFFFFFFF7", 0xFFFFFFF7 - 4294967296.0},
  };
  return cases;
}

TEST(TextToNumber, AmpersandForms) {
  for (const NumberCase& c : AmpersandCases()) {
    ExpectSameDouble(TextToNumber(c.Text), c.Expected, c.Text);
  }
}

TEST(TextToNumber, MatchesReferenceOnTheCases) {
  // The reference reads through long double, which has the 64-bit significand of the extended
  // format on x86-64 only; elsewhere the MPFR oracle and the cross-check stand in for it.
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not extended";
  for (const auto* cases : {&DecimalCases(), &AmpersandCases()}) {
    for (const NumberCase& c : *cases) {
      ExpectSameDouble(TextToNumber(c.Text), reference::TextToNumber(c.Text), c.Text);
    }
  }
}

// Short texts made of the characters a number can hold, and a few that end it.
std::string RandomNumericText(std::mt19937_64& random) {
  static constexpr char kPieces[] =
      "0123456789012345678901234567890123456789....eEdD+-+- \t\n\r&HhOoFfa!#%@x";
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> piece(0, sizeof kPieces - 2);
  std::uniform_int_distribution<int> longRun(0, 15);
  std::string text;
  int n = length(random);
  if (longRun(random) == 0) n += 20;  // past 19 significant digits now and then
  for (int i = 0; i < n; ++i) text += kPieces[piece(random)];
  return text;
}

TEST(TextToNumber, MatchesReferenceOnRandomTexts) {
  // The reference reads through long double, which has the 64-bit significand of the extended
  // format on x86-64 only; elsewhere the MPFR oracle and the cross-check stand in for it.
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not extended";
  std::mt19937_64 random(20240607);
  int mismatches = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const std::string text = RandomNumericText(random);
    const double fast = TextToNumber(text);
    const double slow = reference::TextToNumber(text);
    if (BitCast<std::uint64_t>(fast) != BitCast<std::uint64_t>(slow)) {
      if (++mismatches <= 10) ADD_FAILURE() << "\"" << text << "\": " << fast << " vs " << slow;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace zentharo
