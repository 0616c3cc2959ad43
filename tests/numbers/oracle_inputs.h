#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "numbers/extended.h"

namespace zentharo {

// How many random inputs each operation gets and from which seed; the environment variables
// ZENTHARO_ORACLE_COUNT and ZENTHARO_ORACLE_SEED change them (tools/check-extended); the
// build sets the default count.
std::int64_t OracleCount();
std::uint64_t OracleSeed();

// Random inputs of the kinds the screens produce.
class OracleInputs {
 public:
  explicit OracleInputs(std::uint64_t seed) : Random_(seed) {}

  // A finite single of any magnitude and either sign, or only positive ones.
  float Single();
  float PositiveSingle();
  // A finite extended value of any magnitude, denormals included, with a full random significand.
  Extended Wide();
  // A product of two singles, as the screens form one before dividing by a third.
  Extended ProductOfSingles();
  // An extended value in (0, 1], as a ratio of two singles or a wide value scaled down.
  Extended Fraction();
  // An exponent of the power: uniform in [-200, 0], or between the underflow point and 2^14.
  Extended PowerExponent();
  // Digits of a typed mantissa (1 to 19 of them) and its power of ten.
  std::uint64_t Mantissa();
  int DecimalExponent(int lowest, int highest);
  // "<digits>e<exponent>" for both TextToNumber and MPFR.
  static std::string Text(std::uint64_t mantissa, int exponent);

  std::uint64_t Bits() { return Random_(); }
  bool Coin() { return (Random_() & 1) != 0; }

 private:
  std::uint64_t Below(std::uint64_t bound) { return Random_() % bound; }
  std::mt19937_64 Random_;
};

}  // namespace zentharo
