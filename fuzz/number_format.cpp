// FormatNumber and StoreSingle on the bit patterns of the input: every four bytes a single, whose
// printed form must be the one the plain reference (a correctly rounded conversion of the C
// library, then string arithmetic) gives, at most 13 characters after a blank or "-"; every eight
// bytes a double, which StoreSingle must store as the C conversion to float (round to nearest,
// ties to even) does.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/number_format.h"
#include "numbers/number_reference.h"

namespace {

template <typename T>
T Take(const std::uint8_t* data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

[[noreturn]] void Fail(const char* what, std::uint64_t bits) {
  std::fprintf(stderr, "%s for the bits %#llx\n", what, static_cast<unsigned long long>(bits));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const auto bits = Take<std::uint32_t>(data + i);
    const auto value = std::bit_cast<float>(bits);
    const std::string printed = zentharo::FormatNumber(value);
    if (printed != zentharo::reference::FormatNumber(value))
      Fail("printed unlike the reference", bits);
    if (printed.size() < 2 || printed.size() > 14 || (printed[0] != ' ' && printed[0] != '-')) {
      Fail("a printed form out of shape", bits);
    }
  }
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const auto bits = Take<std::uint64_t>(data + i);
    const auto value = std::bit_cast<double>(bits);
    const float stored = zentharo::StoreSingle(value);
    if (std::isnan(value)) {
      if (!std::isnan(stored)) Fail("a NaN stored as a number", bits);
    } else if (std::bit_cast<std::uint32_t>(stored) !=
               std::bit_cast<std::uint32_t>(static_cast<float>(value))) {
      Fail("stored unlike the conversion to float", bits);
    }
  }
  return 0;
}
