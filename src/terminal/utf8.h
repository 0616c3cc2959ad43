#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentharo {

// A character's UTF-8 bytes, handed to `put` one at a time.
template <typename Put>
constexpr void EncodeUtf8(char32_t character, Put put) {
  const auto c = static_cast<std::uint32_t>(character);
  const auto byte = [&put](std::uint32_t value) { put(static_cast<std::uint8_t>(value)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

inline std::string Utf8Of(char32_t character) {
  std::string bytes;
  EncodeUtf8(character, [&bytes](std::uint8_t value) { bytes += static_cast<char>(value); });
  return bytes;
}

// Whether a locale's character set (nl_langinfo(CODESET), or the Windows console's code page
// named so) is UTF-8, however the platform spells it.
constexpr bool NamesUtf8(std::string_view codeset) {
  const auto same = [](char typed, char lower) {
    return (typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed + ('a' - 'A')) : typed) == lower;
  };
  const auto is = [&](std::string_view name) {
    return std::equal(codeset.begin(), codeset.end(), name.begin(), name.end(), same);
  };
  return is("utf-8") || is("utf8");
}

}  // namespace zentharo
