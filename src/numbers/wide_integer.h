#pragma once

#include <cstdint>

// Unsigned 128-bit integers and the few operations on them that the extended arithmetic needs.
// The type is a compiler extension; the `__extension__` keeps pedantic builds quiet.

namespace zentharo {

// `using` cannot carry `__extension__`, so these stay typedefs.
__extension__ typedef unsigned __int128 U128;  // NOLINT(modernize-use-using)
__extension__ typedef __int128 I128;           // NOLINT(modernize-use-using)

// The bits of one object read as another of the same size.
template <typename To, typename From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

constexpr int LeadingZeros(std::uint64_t value) {
  return value == 0 ? 64 : __builtin_clzll(value);
}

constexpr int LeadingZeros(U128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? LeadingZeros(high) : 64 + LeadingZeros(static_cast<std::uint64_t>(value));
}

// A 256-bit product as its two halves.
struct U256 {
  U128 High = 0;
  U128 Low = 0;
};

constexpr U256 Multiply(U128 a, U128 b) {
  const U128 mask = ~std::uint64_t{0};
  const U128 a0 = a & mask;
  const U128 a1 = a >> 64;
  const U128 b0 = b & mask;
  const U128 b1 = b >> 64;
  const U128 low = a0 * b0;
  const U128 middle1 = a1 * b0;
  const U128 middle2 = a0 * b1;
  const U128 high = a1 * b1;
  const U128 middle = (low >> 64) + (middle1 & mask) + (middle2 & mask);
  U256 product;
  product.Low = (middle << 64) | (low & mask);
  product.High = high + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  return product;
}

// floor(value / 2^shift) of a 256-bit value, for 0 <= shift < 256, when it fits 128 bits.
constexpr U128 ShiftRight(U256 value, int shift) {
  if (shift == 0) return value.Low;
  if (shift < 128) return (value.High << (128 - shift)) | (value.Low >> shift);
  return value.High >> (shift - 128);
}

}  // namespace zentharo
