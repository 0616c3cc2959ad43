#pragma once

// Reading an object's bits as another type, and counting the leading zeros of a 64-bit word.
// C++20 has both in <bit>, but a standard library may lack them although it compiles C++20:
// emscripten 3.1.6, which compiles the web page, ships a libc++ without std::bit_cast and
// std::countl_zero. So each is the standard library's where it has it, else the compiler's
// built-in where it has that, else plain C++. This is the only file of the core that names a
// compiler built-in.

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast) || defined(__cpp_lib_bitops)
#include <bit>
#endif

// __has_builtin itself is an extension: a compiler without it has none of these built-ins either.
#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define ZENTHARO_HAS_BUILTIN_BIT_CAST 1
#endif
#if __has_builtin(__builtin_clzll)
#define ZENTHARO_HAS_BUILTIN_CLZLL 1
#endif
#endif

namespace zentharo {

// The bits of one object read as another of the same size.
template <typename To, typename From>
constexpr bool BitCastable =
    std::conjunction_v<std::bool_constant<sizeof(To) == sizeof(From)>,
                       std::is_trivially_copyable<To>, std::is_trivially_copyable<From>>;

#if defined(__cpp_lib_bit_cast) || defined(ZENTHARO_HAS_BUILTIN_BIT_CAST)
template <typename To, typename From>
constexpr To BitCast(const From& from) {
  static_assert(BitCastable<To, From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}
#else
// Without either, the copy is not a constant expression.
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
#elif defined(ZENTHARO_HAS_BUILTIN_CLZLL)
  return value == 0 ? 64 : __builtin_clzll(value);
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
