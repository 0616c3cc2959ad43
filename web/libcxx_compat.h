// Included before every file of the web build: emscripten's standard library predates parts of
// C++20 that the program uses, and this supplies them from the compiler's own built-ins.
#pragma once

#include <version>

#ifndef __cpp_lib_bit_cast
#include <type_traits>

namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
           is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#ifndef __cpp_lib_ranges
#include <functional>
#include <iterator>

namespace std::ranges {

// The range forms of the <algorithm> calls the program and its tests use.
template <class Range, class Predicate>
constexpr bool all_of(Range&& range, Predicate predicate) {
  for (auto&& element : range) {
    if (!std::invoke(predicate, element)) return false;
  }
  return true;
}

template <class Range, class Predicate>
constexpr bool any_of(Range&& range, Predicate predicate) {
  for (auto&& element : range) {
    if (std::invoke(predicate, element)) return true;
  }
  return false;
}

template <class Range, class Predicate>
constexpr bool none_of(Range&& range, Predicate predicate) {
  return !any_of(range, predicate);
}

// The first element whose projection equals `value`, or the end of the range.
template <class Range, class Value, class Projection>
constexpr auto find(Range&& range, const Value& value, Projection projection) {
  auto it = std::begin(range);
  for (; it != std::end(range); ++it) {
    if (std::invoke(projection, *it) == value) break;
  }
  return it;
}

}  // namespace std::ranges
#endif
