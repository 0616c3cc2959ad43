/*
 * Checks FormatNumber and StoreSingle against fixed tables, and FormatNumber also against the slow
 * reference::FormatNumber. One table of values and strings serves two tests: the first compares
 * with the written strings, the other with the reference, which ties the reference to the same
 * cases. Two further tests have no written answers and rely on the reference alone, one walking
 * neighbouring singles around powers of ten, the other drawing random bit patterns.
 */
#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_reference.h"
#include "numbers/wide_integer.h"

namespace zentharo {
namespace {

// Printed includes the sign position: a space where no minus sign is shown, so " 1" and "-2.5"
// both start with one character before the digits.
struct FormatCase {
  float Value;
  std::string Printed;
};

constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();

const std::vector<FormatCase>& FormatCases() {
  static const std::vector<FormatCase> cases = {
      // The documented examples.
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f, " 1"},
      {-2.5f, "-2.5"},
      {0.37f, " .37"},
      {2.0f / 3.0f, " .6666667"},
      {123.45f, " 123.45"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.0001234f, " .0001234"},
      {0.0000022f, " .0000022"},
      {0.00001234f, " 1.234E-05"},
      {4.7E-12f, " 4.7E-12"},
      {1E+11f, " 1E+11"},  // 99999997952: the rounding carries out of the first digit
      {0.1f, " .1"},
      {1E-7f, " .0000001"},
      {1.5E-7f, " 1.5E-07"},
      // The boundaries of plain notation.
      {9999999.0f, " 9999999"},
      {1000000.0f, " 1000000"},
      {-1234560.0f, "-1234560"},
      {0.1234567f, " .1234567"},
      {0.00000012f, " 1.2E-07"},
      {12.5f, " 12.5"},
      // Exact halves at the seventh digit go up, not to even.
      {12345685.0f, " 1.234569E+07"},
      {16777215.0f, " 1.677722E+07"},
      {4999999.5f, " 5000000"},
      {0.99999994f, " .9999999"},
      // The range ends.
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {-std::numeric_limits<float>::max(), "-3.402823E+38"},
      {std::numeric_limits<float>::min(), " 1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
      {kFloatInfinity, " Overflow"},
      {-kFloatInfinity, "-Overflow"},
      {std::numeric_limits<float>::quiet_NaN(), " Overflow"},
      {-std::numeric_limits<float>::quiet_NaN(), " Overflow"},
      {BitCast<float>(std::uint32_t{0x7F800001}), " Overflow"},
  };
  return cases;
}

TEST(FormatNumber, Table) {
  for (const FormatCase& c : FormatCases()) {
    EXPECT_EQ(FormatNumber(c.Value), c.Printed) << "value " << c.Value;
  }
}

// Singles between 2^23 and 2^24 are 1 apart, so the neighbours are 9999999 and 10000000. The
// stored one has eight digits, which no longer fits plain notation.
TEST(FormatNumber, NearestSingleOfHalfwayDouble) {
  // 9999999.5 lies halfway between two singles; the even one, 10000000, is stored.
  EXPECT_EQ(FormatNumber(StoreSingle(9999999.5)), " 1E+07");
}

TEST(FormatNumber, MatchesReferenceOnTheCases) {
  for (const FormatCase& c : FormatCases()) {
    EXPECT_EQ(FormatNumber(c.Value), reference::FormatNumber(c.Value)) << "value " << c.Value;
  }
}

// Every bit pattern near the powers of ten, where the digit count changes, and near the ends.
TEST(FormatNumber, MatchesReferenceNearPowersOfTen) {
  for (int power = -45; power <= 38; ++power) {
    const float near = std::pow(10.0f, static_cast<float>(power));
    // Signed 64-bit, so that the range may start below zero instead of wrapping: 1E-44 has a
    // pattern of about 7, and its range starts near -57.
    const auto centre = static_cast<std::int64_t>(BitCast<std::uint32_t>(near));
    for (std::int64_t bits = centre - 64; bits <= centre + 64; ++bits) {
      // Skips what is not the pattern of a positive finite single or +0; 0x7F800000 is infinity
      // and the NaNs lie above it.
      if (bits < 0 || bits >= 0x7F800000) continue;
      const auto value = BitCast<float>(static_cast<std::uint32_t>(bits));
      ASSERT_EQ(FormatNumber(value), reference::FormatNumber(value)) << "bits " << bits;
    }
  }
}

TEST(FormatNumber, MatchesReferenceOnRandomBitPatterns) {
  // The standard fixes the output of mt19937, so this seed gives the same patterns on every
  // platform. All 32 bits are used, so negative values, infinities and NaNs can come up too.
  std::mt19937 random(20240607);
  int mismatches = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    const auto value = BitCast<float>(static_cast<std::uint32_t>(random()));
    const std::string fast = FormatNumber(value);
    const std::string slow = reference::FormatNumber(value);
    // The count rises only when the texts differ. The first ten differences are reported one by
    // one and the check after the loop gives the total.
    if (fast != slow && ++mismatches <= 10) {
      ADD_FAILURE() << "bits " << BitCast<std::uint32_t>(value) << ": \"" << fast
                    << "\" vs \"" << slow << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

struct StoreCase {
  double Value;
  float Stored;
};

TEST(StoreSingle, NearestTiesToEven) {
  const float largest = std::numeric_limits<float>::max();
  const float tiniest = std::numeric_limits<float>::denorm_min();
  // The row that still stores `largest` lies one double step below the halfway point
  // 0x1.ffffffp127, and the row just above 0x1p-150 lies one double step past its tie.
  const StoreCase cases[] = {
      {9999999.5, 10000000.0f},
      {1.0 + 0x1p-24, 1.0f},                       // halfway, to the even 1
      {1.0 + 3 * 0x1p-24, 1.0f + 0x1p-22f},        // halfway, to the even 1 + 2^-22
      {1.0 + 0x1p-24 + 0x1p-50, 1.0f + 0x1p-23f},  // past halfway
      {0.1, 0.1f},
      {-4.7e-12, -4.7e-12f},
      {0x1.fffffefffffffp127, largest},
      {0x1.ffffffp127, kFloatInfinity},  // halfway: to the even 2^128, an infinity
      {1e39, kFloatInfinity},
      {-1e39, -kFloatInfinity},
      {std::numeric_limits<double>::max(), kFloatInfinity},
      {std::numeric_limits<double>::infinity(), kFloatInfinity},
      {-std::numeric_limits<double>::infinity(), -kFloatInfinity},
      {0x1p-150, 0.0f},  // halfway to the smallest denormal: to 0
      {0x1.0000000000001p-150, tiniest},
      {1e-45, tiniest},
      {-1e-46, -0.0f},
      {0x1.8p-149, 2 * tiniest},  // halfway between 1 and 2 denormal steps
      {-0.0, -0.0f},
  };
  for (const StoreCase& c : cases) {
    // Bits are compared because == takes 0.0f and -0.0f as equal, and -1e-46 must store as the
    // negative zero.
    EXPECT_EQ(BitCast<std::uint32_t>(StoreSingle(c.Value)),
              BitCast<std::uint32_t>(c.Stored))
        << "value " << c.Value;
  }
  // A NaN is tested apart from the table, since its sign and payload are left open here.
  EXPECT_TRUE(std::isnan(StoreSingle(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace zentharo
