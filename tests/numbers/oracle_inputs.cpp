/*
 * Draws random test inputs from one seeded generator and reads the number of inputs and the seed
 * from the environment. Every draw advances the same Random_, so a value depends on the seed and
 * on all draws before it; adding, removing or reordering draws changes the whole sequence that
 * follows. Most methods choose an exponent or a length first and then the digits, so small
 * magnitudes and short numbers come up as readily as large ones.
 */
#include "oracle_inputs.h"

#include <cstdlib>

#include "numbers/wide_integer.h"

namespace zentharo {

namespace {

// An unset variable gives `otherwise`. A set one is read by strtoll: text without leading digits
// counts as 0, and a number out of range is clamped to the 64-bit limits.
std::int64_t FromEnvironment(const char* name, std::int64_t otherwise) {
  const char* text = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread
  return text != nullptr ? std::strtoll(text, nullptr, 10) : otherwise;
}

}  // namespace

std::int64_t OracleCount() {
  return FromEnvironment("ZENTHARO_ORACLE_COUNT", ZENTHARO_ORACLE_DEFAULT_COUNT);
}

std::uint64_t OracleSeed() {
  return static_cast<std::uint64_t>(FromEnvironment("ZENTHARO_ORACLE_SEED", 12));
}

// Below(255) never yields field 255, which would be an infinity or a NaN. Drawing the field evenly
// makes each power of two almost equally likely.
float OracleInputs::PositiveSingle() {
  // Exponent field 0 (denormals) to 254, fraction random.
  const auto field = static_cast<std::uint32_t>(Below(255));
  const auto fraction = static_cast<std::uint32_t>(Below(std::uint32_t{1} << 23));
  return BitCast<float>((field << 23) | fraction);
}

float OracleInputs::Single() {
  const float value = PositiveSingle();
  return Coin() ? -value : value;
}

Extended OracleInputs::Wide() {
  const auto field = static_cast<std::uint16_t>(Below(Extended::SpecialExponent));
  std::uint64_t significand = Random_();
  // The leading bit of the significand is stored explicitly: it must be clear for field 0 and set
  // for any other field.
  if (field == 0) {
    significand >>= 1;
  } else {
    significand |= std::uint64_t{1} << 63;
  }
  return Extended::FromBits(static_cast<std::uint16_t>(field | (Coin() ? 0x8000 : 0)), significand);
}

// Two 24-bit significands multiply to at most 48 bits, so the product fits the 64-bit significand
// without rounding.
Extended OracleInputs::ProductOfSingles() {
  return Extended(Single()) * Extended(Single());
}

Extended OracleInputs::Fraction() {
  switch (Below(3)) {
    case 0: {  // VR / Vs with VR <= Vs
      const float a = PositiveSingle();
      const float b = PositiveSingle();
      return a < b ? Extended(a) / Extended(b) : Extended(b) / Extended(a);
    }
    // For example, draws of 5 and 2 give (5 - 2) / 5 = 0.6; taking the larger as the supply keeps
    // the result from being negative.
    case 1: {  // (Vs - VR) / Vs
      const float a = PositiveSingle();
      const float b = PositiveSingle();
      const Extended supply = a < b ? Extended(b) : Extended(a);
      const Extended resistor = a < b ? Extended(a) : Extended(b);
      return (supply - resistor) / supply;
    }
    default: {  // a full significand, power of two 0 down to the smallest denormals
      const std::uint64_t significand = Random_() | (std::uint64_t{1} << 63);
      // With its top bit set, significand * 2^-64 lies in [1/2, 1), so below = 3 gives a value in
      // [1/16, 1/8).
      const int below = static_cast<int>(Below(16500));
      return Extended::Round(false, significand, -64 - below);
    }
  }
}

Extended OracleInputs::PowerExponent() {
  // Drawn before the branch although one branch alone uses it; moving it would change the later
  // values of a given seed.
  const std::uint64_t significand = Random_() | (std::uint64_t{1} << 63);
  // significand * 2^-64 is uniform in [1/2, 1).
  if (Below(4) != 0) {
    // In [-200, 0]: a random fraction of 200, as a single then multiplied out exactly.
    const Extended unit = Extended::Round(false, Random_() >> 1, -63);
    return -(unit * Extended(200));
  }
  // Between e^-11000 and -2^14: around and past the underflow point.
  const Extended magnitude = Extended::Round(false, significand, -64) * Extended(5384);
  // The scaled part stays below 5384, and 5384 + 11000 = 16384 = 2^14 bounds the magnitude.
  return -(magnitude + Extended(11000));
}

std::uint64_t OracleInputs::Mantissa() {
  const int digits = 1 + static_cast<int>(Below(19));
  // A first digit of 1 to 9 gives exactly the chosen number of digits. The largest result,
  // nineteen nines, is below 2^64, so the loop cannot overflow.
  std::uint64_t mantissa = 1 + Below(9);
  for (int i = 1; i < digits; ++i) mantissa = mantissa * 10 + Below(10);
  return mantissa;
}

// Both ends are included: -5 to 5 has a count of 11. Needs lowest <= highest, as a count of 0
// would make Below divide by zero.
int OracleInputs::DecimalExponent(int lowest, int highest) {
  const int count = highest - lowest + 1;
  return lowest + static_cast<int>(Below(static_cast<std::uint64_t>(count)));
}

std::string OracleInputs::Text(std::uint64_t mantissa, int exponent) {
  return std::to_string(mantissa) + "e" + std::to_string(exponent);
}

}  // namespace zentharo
