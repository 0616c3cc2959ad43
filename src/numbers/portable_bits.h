#pragma once

// Reading an object's bits as another type, and counting the leading zeros of a 64-bit word.
// C++20 has both in <bit>, but a standard library may lack them although it compiles C++20:
// emscripten 3.1.6, which compiles the web page, ships a libc++ without std::bit_cast and
// std::countl_zero. So each is the standard library's where it has it, else plain C++ (no compiler
// built-in, so the core builds with any C++20 compiler).

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast) || defined(__cpp_lib_bitops)
#include <bit>
#endif

namespace zentharo {

// The bits of one object read as another of the same size.
template <typename To, typename From>
constexpr bool BitCastable =
    std::conjunction_v<std::bool_constant<sizeof(To) == sizeof(From)>,
                       std::is_trivially_copyable<To>, std::is_trivially_copyable<From>>;

#if defined(__cpp_lib_bit_cast)
template <typename To, typename From>
constexpr To BitCast(const From& from) {
  static_assert(BitCastable<To, From>);
  return std::bit_cast<To>(from);
}
#else
// Without std::bit_cast the copy is not a constant expression; compilers make it a register move.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(BitCastable<To, From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
#endif

// The zero bits above the highest set bit (64 for 0).
constexpr int LeadingZeros(std::uint64_t value) {
#if defined(__cpp_lib_bitops)
  return std::countl_zero(value);
#else
  if (value == 0) return 64;
  int zeros = 0;
  for (int step = 32; step > 0; step /= 2) {
    if (value >> (64 - step) == 0) {
      zeros += step;
      value <<= step;
    }
  }
  return zeros;
#endif
}

}  // namespace zentharo
