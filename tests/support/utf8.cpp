/*
 * Encodes one code point as one to four UTF-8 bytes, chosen by its range, without rejecting
 * surrogates or values above U+10FFFF.
 */
#include "support/utf8.h"

#include <cstdint>

namespace zentharo::testing {

std::string Utf8Of(char32_t character) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value) { bytes += static_cast<char>(value); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // U+20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
  return bytes;
}

}  // namespace zentharo::testing
