#pragma once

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
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const auto is = [&](std::string_view name) {
    if (codeset.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (lower(codeset[i]) != name[i]) return false;
    }
    return true;
  };
  return is("utf-8") || is("utf8");
}

}  // namespace zentharo
